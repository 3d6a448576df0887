#pragma once
// The form model: an input dialog described once, as data. Each control has a name
// (Edit2, ComboBox1, ...), a kind, the variable it is bound to and its current text;
// the dialog's own events (activation, close) are hooks of the form. The Qt dialog
// builds its widgets from this model and feeds every text change through it; the
// batch runner types into the same model. Both therefore store the same values.
#include "numeric/Real.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace fatigue {

enum class ControlKind {
    Text, // plain text, never parsed (the variant field)
    Real, // real held with 6-byte-real precision
    Whole, // signed 32-bit whole number
    Byte, // whole number whose low 8 bits are stored
    Combo, // drop-down list, editable or list-only
};

// The kind's name in texts about a form ("text", "real", "whole", "byte", "combo").
const char* ControlKindName(ControlKind kind);

// Where a control's label stands in its dialog. A pair of fields may share one
// label: the first field of the pair says where it stands, the second is OfPair.
enum class LabelPlace {
    Left, // left of its control, in the same row
    Above, // above its control
    Between, // between this field and the next one, all three in one row
    AbovePair, // above this field and the next one, which stand side by side
    OfPair, // the second field of a pair, named by the label of the field before it
};

// What one change of a field's text led to.
struct ChangeOutcome {
    int errorPos = 0; // the parse error's position, 0 when the text parsed
    bool overflow = false; // a real too large to store: the variable kept its value
};

// The values a student usually types into a numeric field, as the lab's method page
// gives them: a range from `low` to `high` written with `decimals` digits after the
// point, or only the values of `choices`. A class's inputs are drawn from them.
struct UsualValues {
    double low = 0;
    double high = 0;
    int decimals = 0;
    std::vector<double> choices;
    std::string above; // a field whose value this one's must exceed (an outer size over an inner), or ""
};

struct Control {
    std::string name;
    std::string label;
    LabelPlace labelPlace = LabelPlace::Left;
    int width = 0; // pixels; 0 for the width the form gives controls of its kind
    bool newColumn = false; // starts a column of rows right of the rows before it
    ControlKind kind = ControlKind::Text;
    std::string text; // the edit text, or the text a combo box shows

    // The bound variable of a numeric field (one of them, by kind).
    Real* real = nullptr;
    std::int32_t* whole = nullptr;
    std::uint8_t* byte = nullptr;
    // A step after every store of a numeric field (for a field that scales its value).
    std::function<void()> afterStore;
    // What a student usually types; none for a field whose values the method page
    // leaves to the others (its initial text is kept).
    std::optional<UsualValues> usual;

    // Combo boxes.
    std::vector<std::string> items;
    bool editable = false;
    int index = -1; // the selected item, -1 for none

    bool isNumeric() const
    {
        return kind == ControlKind::Real || kind == ControlKind::Whole || kind == ControlKind::Byte;
    }
};

// How the dialog lays out its controls: a framed bevel around the labelled
// controls, one row each (a pair of fields shares its row), OK and Cancel right of
// the bevel, the Tab hint below the fields. Pixels at the dialog's designed font; a
// larger font makes the bevel and the window grow, never the text clip.
struct FormLayout {
    int bevelWidth = 0; // 0: what the window's client area leaves beside the buttons
    int bevelHeight = 0; // 0: what the client area leaves above the Tab hint
    int fieldWidth = 65;
    int comboWidth = 0; // 0: as wide as the longest item
    int comboItemHeight = 0; // 0: the toolkit's
    bool tabHintInBevel = false; // the hint as the bevel's last line, not under it
};

class Form {
public:
    // Building. Each numeric field stores the value of its initial text at once, so
    // that field and variable agree before the first edit.
    Control& addText(const std::string& name, const std::string& label, const std::string& initial);
    Control& addReal(const std::string& name, const std::string& label, Real& var, const std::string& initial,
                     std::function<void()> afterStore = {});
    Control& addWhole(const std::string& name, const std::string& label, std::int32_t& var, const std::string& initial);
    Control& addByte(const std::string& name, const std::string& label, std::uint8_t& var, const std::string& initial);
    Control& addCombo(const std::string& name, const std::string& label, std::vector<std::string> items, bool editable,
                      int selected);

    // One label names the two fields `first` and `second`, standing where `place`
    // says (Between or AbovePair); `second` takes the label's text.
    void shareLabel(const std::string& first, const std::string& second, LabelPlace place);

    // The dialog's window: caption and client size, and how its controls are laid out.
    std::string caption = "Исходные данные";
    int width = 400;
    int height = 300;
    FormLayout layout;

    // The dialog's own events: when it is shown, and when it closes (OK or not).
    std::function<void()> onActivate;
    std::function<void()> onClose;

    // Driving the dialog.
    Control* find(const std::string& name);
    const Control* find(const std::string& name) const;
    Control& at(const std::string& name); // throws std::out_of_range for an unknown name
    const Control& at(const std::string& name) const;
    // The text of a field or combo box changes to `text`, as if typed: a numeric
    // field parses and stores; an editable combo box selects the item with exactly
    // that text, or none. Throws std::invalid_argument for a list-only combo box
    // given a text that is not one of its items.
    ChangeOutcome setText(Control& control, const std::string& text);
    ChangeOutcome setText(const std::string& name, const std::string& text) { return setText(at(name), text); }
    // Selects combo item `index` (its text becomes the box's text). An index outside
    // the items leaves an editable box without a selected item and a list-only box
    // as it was.
    void select(Control& control, int index);
    void activate();
    void close();

    std::deque<Control>& controls() { return controls_; }
    const std::deque<Control>& controls() const { return controls_; }

    const std::string& textOf(const std::string& name) const { return at(name).text; }
    int indexOf(const std::string& name) const { return at(name).index; }

private:
    Control& add(Control c);
    std::deque<Control> controls_; // a deque keeps references stable while building
};

} // namespace fatigue
