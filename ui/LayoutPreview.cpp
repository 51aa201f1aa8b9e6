// zw3185-layout-preview OUTDIR: renders every page of the window to a PNG file, to check the page
// layouts by eye. Main pages give <page>.png (selectp.png ...), the pages of the inner page control
// par_<page>.png (par_ParInfo.png ...). All tabs are shown. A page holding controls that start hidden
// gives a second picture <name>_all.png with those controls shown too.

#include "ui/Layout.h"
#include "ui/QtForm.h"
#include "ui/QtMainWindow.h"
#include "ui/QtText.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>

#include <cstdio>
#include <map>
#include <string>

namespace {

using zw::layout::Component;
using zw::layout::Kind;

// Preview drives a QtForm through the layout table to picture each page. byName_ holds
// string_views and pointers into components, so that vector must outlive the Preview.
class Preview {
public:
    Preview(zw::QtForm& form, const std::vector<Component>& components, QDir out)
        : form_(form), components_(components), out_(std::move(out))
    {
        // emplace keeps the first component of a name. A later duplicate is not entered in the
        // map.
        for (const auto& component : components) byName_.emplace(component.name, &component);
    }

    bool shootPages(bool withHidden)
    {
        bool ok = true;
        for (const auto& component : components_) {
            // The second pass pictures only pages that contain hidden controls. The plain pass
            // pictures every page.
            if (component.kind != Kind::Page || (withHidden && !holdsHidden(component.name))) continue;
            show(component.name);
            // shoot runs before && ok is tested, so one failed file does not stop the remaining
            // pictures.
            ok = shoot(fileName(component, withHidden)) && ok;
        }
        return ok;
    }

    void showHiddenControls()
    {
        // Pages are skipped here because their tabs are handled by showTabs.
        for (const auto& component : components_)
            if (component.kind != Kind::Page && (component.flags & zw::layout::Hidden))
                form_.setVisible(component.name, true);
    }

    void showTabs()
    {
        for (const auto& component : components_)
            if (component.kind == Kind::Page) form_.setTabVisible(component.name, true);
    }

private:
    // Shows a page: in its page control, and the pages around that control in theirs.
    void show(std::string_view page)
    {
        // Walks from the page up through its ancestors. For each page found, its tab index is the
        // number of earlier pages in table order with the same parent. For example, the third page
        // of a page control gets index 2. byName_.at throws for a name that is not in the table.
        for (const Component* component = byName_.at(page); component; component = parentOf(*component)) {
            if (component->kind != Kind::Page) continue;
            int index = 0;
            for (const auto& sibling : components_) {
                if (sibling.name == component->name) break;
                if (sibling.kind == Kind::Page && sibling.parent == component->parent) ++index;
            }
            form_.setItemIndex(component->parent, index);
        }
    }

    const Component* parentOf(const Component& component) const
    {
        const auto found = byName_.find(component.parent);
        // Returns null when the parent name is not in the table, which ends the walks in show and
        // inside.
        return found == byName_.end() ? nullptr : found->second;
    }

    bool inside(const Component& component, std::string_view ancestor) const
    {
        // Only strict ancestors are tested, so a component is not inside itself.
        for (const Component* parent = parentOf(component); parent; parent = parentOf(*parent))
            if (parent->name == ancestor) return true;
        return false;
    }

    bool holdsHidden(std::string_view page) const
    {
        // Only controls count, not pages, so a page whose own tab starts hidden gets no _all
        // picture unless it also holds hidden controls.
        for (const auto& component : components_)
            if (component.kind != Kind::Page && (component.flags & zw::layout::Hidden) &&
                inside(component, page))
                return true;
        return false;
    }

    static QString fileName(const Component& page, bool withHidden)
    {
        QString name = zw::toQString(page.name);
        // Pages of functionp are lowercased. Pages of any other page control keep their case and
        // get the prefix "par_", so ParInfo with hidden controls shown becomes
        // par_ParInfo_all.png.
        name = page.parent == "functionp" ? name.toLower() : "par_" + name;
        return name + (withHidden ? "_all.png" : ".png");
    }

    bool shoot(const QString& name)
    {
        // Lets pending layout and paint events from the page switch run before the window is
        // grabbed.
        QApplication::processEvents();
        const QString path = out_.filePath(name);
        // The file format follows the .png suffix. A failed save prints the path and returns
        // false.
        if (form_.window().grab().save(path)) return true;
        std::fprintf(stderr, "zw3185-layout-preview: cannot write %s\n", qPrintable(path));
        return false;
    }

    zw::QtForm& form_;
    const std::vector<Component>& components_;
    QDir out_;
    std::map<std::string_view, const Component*, std::less<>> byName_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: zw3185-layout-preview OUTDIR\n");
        return 2;
    }
    // Defaults to the offscreen platform so the tool runs without a display, but keeps a value the
    // caller has set. This must happen before QApplication is constructed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QDir out(QString::fromLocal8Bit(argv[1]));
    // mkpath(".") creates the output directory with any missing parents, and succeeds when it
    // already exists.
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "zw3185-layout-preview: cannot create %s\n", argv[1]);
        return 1;
    }

    zw::QtForm form;
    form.window().show();
    Preview preview(form, zw::layout::windowComponents(), out);
    // Tabs are shown before both passes. Hidden controls are shown only after the plain pass, so
    // the plain pictures keep the start state.
    preview.showTabs();
    bool ok = preview.shootPages(false);
    preview.showHiddenControls();
    ok = preview.shootPages(true) && ok;
    // Exit codes: 0 when all pictures were written, 1 on any failure, 2 for wrong usage.
    return ok ? 0 : 1;
}
