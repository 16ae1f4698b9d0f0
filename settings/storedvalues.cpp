#include "settings/storedvalues.h"

#include "fade/savedgradient.h"

#include <array>

namespace {

using namespace Qt::Literals::StringLiterals;

// Names and defaults are what a settings file holds; neither may change.
constexpr std::array rows = {
    // New with texts of several lines; read first, so that the text keeps its line breaks.
    StoredValueRow{StoredValue::SeveralLines, "ckbSeveralLines_Checked"_L1, StoredType::Boolean,
                   "False"_L1},
    StoredValueRow{StoredValue::InputText, "edInput_Text"_L1, StoredType::Text,
                   "<Type your text here>"_L1},
    StoredValueRow{StoredValue::StartColor, "btnStart_Color"_L1, StoredType::Color, "255"_L1},
    StoredValueRow{StoredValue::EndColor, "btnEnd_Color"_L1, StoredType::Color, "0"_L1},
    StoredValueRow{StoredValue::BackColor, "btnBack_Color"_L1, StoredType::Color, "16777215"_L1},
    // The first font of the desktop's list.
    StoredValueRow{StoredValue::FontName, "fcbFonts_FontName"_L1, StoredType::Text, ""_L1},
    StoredValueRow{StoredValue::FontSize, "edSize_Text"_L1, StoredType::Text, "1"_L1},
    StoredValueRow{StoredValue::IncludeFontName, "ckbIncName_Checked"_L1, StoredType::Boolean,
                   "True"_L1},
    StoredValueRow{StoredValue::IncludeFontSize, "ckbIncSize_Checked"_L1, StoredType::Boolean,
                   "True"_L1},
    StoredValueRow{StoredValue::AutoColorize, "ckbAutoColorize_Checked"_L1, StoredType::Boolean,
                   "True"_L1},
    StoredValueRow{StoredValue::QuoteColors, "ckbIncludeQuote_Checked"_L1, StoredType::Boolean,
                   "True"_L1},
    StoredValueRow{StoredValue::Format, "cbxFormat_Choice"_L1, StoredType::Text, "font"_L1},
    StoredValueRow{StoredValue::Blend, "cbxBlend_Choice"_L1, StoredType::Text, "steps"_L1},
    StoredValueRow{StoredValue::MergeEqualColors, "ckbMerge_Checked"_L1, StoredType::Boolean,
                   "False"_L1},
    StoredValueRow{StoredValue::PlainSpaces, "ckbPlainSpace_Checked"_L1, StoredType::Boolean,
                   "False"_L1},
    StoredValueRow{StoredValue::FadeStops, "gstFade_Stops"_L1, StoredType::Text, ""_L1},
    // New with the saved gradients, before the choice that may name one (fade/savedgradient.h).
    StoredValueRow{StoredValue::SavedGradients, QLatin1StringView(SavedGradients::storedName),
                   StoredType::Text, ""_L1},
    StoredValueRow{StoredValue::Gradient, "cbxGradient_Choice"_L1, StoredType::Text, "custom"_L1},
    StoredValueRow{StoredValue::FitToLength, "ckbFitTo_Checked"_L1, StoredType::Boolean,
                   "False"_L1},
    StoredValueRow{StoredValue::LengthLimit, "spnFitTo_Value"_L1, StoredType::Integer, "256"_L1},
    // New with the shared custom colours; a program that does not know the name passes it by.
    StoredValueRow{StoredValue::CustomColors, "CustomColors"_L1, StoredType::ColorList,
                   "$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,"
                   "$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,$00FFFFFF,"
                   "$00FFFFFF,$00FFFFFF"_L1},
    // New with the places and the custom format.
    StoredValueRow{StoredValue::Destination, "cbxFor_Choice"_L1, StoredType::Text, ""_L1},
    StoredValueRow{StoredValue::TemplatePattern, "Template_Pattern"_L1, StoredType::Text,
                   "{#%hex%}%c%"_L1},
    // HTML with its text in an aria-label, the letters hidden from screen readers.
    StoredValueRow{StoredValue::ReadAsWords, "ckbReadAsWords_Checked"_L1, StoredType::Boolean,
                   "False"_L1},
    // The input's decorations (CharacterDecorations::toText), after the text they belong to.
    StoredValueRow{StoredValue::Decorations, "pnlDecorations_Decorations"_L1, StoredType::Text,
                   ""_L1},
    StoredValueRow{StoredValue::LinesAsOneFade, "ckbOneFade_Checked"_L1, StoredType::Boolean,
                   "True"_L1},
    StoredValueRow{StoredValue::GameChatLook, "ckbGameChat_Checked"_L1, StoredType::Boolean,
                   "False"_L1},
};

constexpr bool inEnumOrder()
{
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (static_cast<std::size_t>(rows[i].value) != i)
            return false;
    }
    return true;
}
static_assert(inEnumOrder(), "one row per StoredValue, in its order");
static_assert(rows.size() == static_cast<std::size_t>(StoredValue::GameChatLook) + 1,
              "one row per StoredValue");

} // namespace

std::span<const StoredValueRow> storedValueRows()
{
    return rows;
}

const StoredValueRow &storedValueRow(StoredValue value)
{
    return rows[static_cast<std::size_t>(value)];
}
