/*
 * Builds a dialog's controls as data and applies each text change or combo choice to them, storing
 * parsed numbers in variables the caller owns. A numeric field's first text goes through the same
 * setText as later edits, so parsing, storing and the afterStore hook work alike for both. Bad
 * number text is reported in the outcome, while an unknown name, a refused item or a wrongly
 * placed pair throws.
 */
#include "form/Form.h"

#include "form/FieldParse.h"
#include "numeric/Faults.h"

#include <stdexcept>

namespace fatigue {

const char* ControlKindName(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Text: return "text";
    case ControlKind::Real: return "real";
    case ControlKind::Whole: return "whole";
    case ControlKind::Byte: return "byte";
    case ControlKind::Combo: return "combo";
    }
    return "unknown";
}

Control& Form::add(Control c)
{
    controls_.push_back(std::move(c));
    Control& added = controls_.back();
    if (added.isNumeric()) {
        // A copy, because setText writes added.text while still reading its argument. An
        // afterStore hook already runs here, before the adding call returns its reference.
        const std::string initial = added.text;
        setText(added, initial);
    }
    return added;
}

Control& Form::addText(const std::string& name, const std::string& label, const std::string& initial)
{
    return add({.name = name, .label = label, .kind = ControlKind::Text, .text = initial});
}

Control& Form::addReal(const std::string& name, const std::string& label, Real& var, const std::string& initial,
                       std::function<void()> afterStore)
{
    // Only the address of var is kept and later edits write through it, so var must outlive them.
    return add({.name = name,
                .label = label,
                .kind = ControlKind::Real,
                .text = initial,
                .real = &var,
                .afterStore = std::move(afterStore)});
}

Control& Form::addWhole(const std::string& name, const std::string& label, std::int32_t& var,
                        const std::string& initial)
{
    return add({.name = name, .label = label, .kind = ControlKind::Whole, .text = initial, .whole = &var});
}

Control& Form::addByte(const std::string& name, const std::string& label, std::uint8_t& var, const std::string& initial)
{
    return add({.name = name, .label = label, .kind = ControlKind::Byte, .text = initial, .byte = &var});
}

Control& Form::addCombo(const std::string& name, const std::string& label, std::vector<std::string> items,
                        bool editable, int selected)
{
    Control c{.name = name, .label = label, .kind = ControlKind::Combo};
    c.items = std::move(items);
    c.editable = editable;
    // add skips setText for a combo box, so the box has empty text and index -1 until select runs;
    // a list-only box given an index outside its items stays that way.
    Control& added = add(std::move(c));
    select(added, selected);
    return added;
}

void Form::shareLabel(const std::string& first, const std::string& second, LabelPlace place)
{
    if (place != LabelPlace::Between && place != LabelPlace::AbovePair)
        throw std::invalid_argument("a shared label stands between or above its two fields");
    // The pair shares a row, so the second field is the one right after the first.
    size_t i = 0;
    while (i < controls_.size() && controls_[i].name != first)
        ++i;
    // Catches both a missing first name, where i equals the size, and a first field that is the
    // last control.
    if (i + 1 >= controls_.size() || controls_[i + 1].name != second)
        throw std::invalid_argument(second + " does not follow " + first);
    Control& a = controls_[i];
    Control& b = controls_[i + 1];
    a.labelPlace = place;
    b.labelPlace = LabelPlace::OfPair;
    b.label = a.label;
}

Control* Form::find(const std::string& name)
{
    for (Control& c : controls_)
        if (c.name == name)
            return &c;
    return nullptr;
}

const Control* Form::find(const std::string& name) const { return const_cast<Form*>(this)->find(name); }

Control& Form::at(const std::string& name)
{
    if (Control* c = find(name))
        return *c;
    throw std::out_of_range("no control named " + name);
}

const Control& Form::at(const std::string& name) const { return const_cast<Form*>(this)->at(name); }

ChangeOutcome Form::setText(Control& c, const std::string& text)
{
    ChangeOutcome outcome;
    switch (c.kind) {
    case ControlKind::Text: c.text = text; break;
    case ControlKind::Combo: {
        int match = -1;
        for (size_t i = 0; i < c.items.size(); ++i)
            if (c.items[i] == text) {
                match = static_cast<int>(i);
                break;
            }
        // Thrown before text and index are written, so a refused text leaves the box as it was.
        if (!c.editable && match < 0)
            throw std::invalid_argument(c.name + " takes only one of its items");
        c.text = text;
        c.index = match;
        break;
    }
    case ControlKind::Real: {
        c.text = text;
        // A faulty text still gives a number: "1.5x" reports position 4 and stores 15, its digits
        // without the point.
        const RealParse p = ParseReal(text);
        outcome.errorPos = p.errorPos;
        try {
            *c.real = Real(p.value);
        } catch (const FloatFault&) {
            // Too large for a 6-byte real: the variable keeps its previous value
            // and the overflow is reported instead of the parse error.
            outcome.overflow = true;
            // Leaves before afterStore, so a hook that scales the variable can't scale the kept
            // value a second time.
            return outcome;
        }
        break;
    }
    case ControlKind::Whole: {
        c.text = text;
        // "$FFFFFFFF" reports position 10, just past its end, and stores -1.
        const WholeParse p = ParseWhole(text);
        outcome.errorPos = p.errorPos;
        *c.whole = static_cast<std::int32_t>(p.value);
        break;
    }
    case ControlKind::Byte: {
        c.text = text;
        // Only the low byte is stored: "300" gives 44 and "-1" gives 255, both with position 0.
        const WholeParse p = ParseWhole(text);
        outcome.errorPos = p.errorPos;
        *c.byte = static_cast<std::uint8_t>(p.value & 0xFF);
        break;
    }
    }
    // The hook also runs after a parse error, since a value was stored then too.
    if (c.isNumeric() && c.afterStore) {
        try {
            c.afterStore();
        } catch (const FloatFault&) {
            outcome.overflow = true;
        }
    }
    return outcome;
}

void Form::select(Control& c, int index)
{
    // An editable box loses its selected index here but keeps its text.
    if (index < 0 || index >= static_cast<int>(c.items.size())) {
        // A list-only box always shows one of its items; an editable one may be
        // left with none.
        if (c.editable)
            c.index = -1;
        return;
    }
    c.index = index;
    c.text = c.items[index];
}

void Form::activate()
{
    // Calling an empty std::function would throw, so an unset hook is skipped.
    if (onActivate)
        onActivate();
}

void Form::close()
{
    if (onClose)
        onClose();
}

} // namespace fatigue
