#include "params/FormBinding.h"

#include "app/Context.h"
#include "app/Version.h"
#include "ui/AccessLevel.h"

namespace zw {

void ShowMirror(Context& c)
{
    c.status(VersionText);
    c.form.setText("LIDN0", c.idn.IdnText);
    c.form.setText("Eidn", c.idn.IdnText);
    ApplyAccessLevel(c);
}

void TakeForm(Context& c)
{
    c.form.setText("LIDN0", c.idn.IdnText);
    c.form.setText("Eidn", c.idn.IdnText);
}

} // namespace zw
