/*
 * Writes labels that join a language text and a run-time value. The text is picked by
 * menuLanguage. On re-translation, the value is whatever follows the language text the label
 * starts with.
 */
#include "ui/LabelledValues.h"

#include "params/PageArrangement.h"

#include <string>

namespace zw {

void showLabelledValue(Form& form, const LabelledValue& label, std::string_view value)
{
    const std::string_view text = label.text[static_cast<std::size_t>(menuLanguage(form))];
    form.setText(label.control, std::string(text) + std::string(value));
}

void translateLabelledValues(Form& form)
{
    for (const LabelledValue& label : {SelectedDevice, CalibrationCounter}) {
        const std::string shown = form.text(label.control);
        // A label that starts with none of its texts is left unchanged.
        for (const std::string_view text : label.text)
            if (shown.starts_with(text)) {
                showLabelledValue(form, label, std::string_view(shown).substr(text.size()));
                break;
            }
    }
}

} // namespace zw
