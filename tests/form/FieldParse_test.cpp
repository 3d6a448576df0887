// Numeric fields: every change of the text is parsed and stored at once; a parse
// error reports its position and still stores the digits read so far; a real too
// large for a 6-byte real is the overflow fault and the variable keeps its value.
#include "form/FieldParse.h"
#include "form/Form.h"
#include "numeric/CheckedMath.h"
#include "report/Format.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <string>

using namespace fatigue;

namespace {

// A dialog with one field of each kind.
struct Dialog {
    Real real = -99;
    std::int32_t whole = -99;
    std::uint8_t byte = 99;
    Form form;
    Dialog()
    {
        form.addReal("Edit2", "", real, "7");
        form.addWhole("Edit3", "", whole, "7");
        form.addByte("Edit4", "", byte, "7");
    }
};

} // namespace

TEST(NumericField, InitialTextIsStoredAtOnce)
{
    Real real = -1;
    std::int32_t whole = -1;
    std::uint8_t byte = 1;
    Form form;
    form.addReal("Edit2", "", real, "4.6");
    form.addWhole("Edit3", "", whole, "$1A");
    form.addByte("Edit4", "", byte, "300");
    EXPECT_EQ(real.value(), Real(4.6L).value());
    EXPECT_EQ(whole, 26);
    EXPECT_EQ(byte, 44);
    EXPECT_EQ(form.textOf("Edit2"), "4.6");
}

TEST(NumericField, RealTexts)
{
    struct Case {
        const char* text;
        int errorPos;
        Ext stored;
    };
    const Case cases[] = {
        {"4.6", 0, Real(4.6L)},
        {"", 1, 0}, // cleared: position 1, 0 stored
        {"-", 2, 0}, // a lone sign
        {"+", 2, 0},
        {"   ", 4, 0}, // blanks only: the end of the text
        {"-5", 0, -5},
        {"1e", 3, 1}, // stops too early: length plus one
        {"1e-", 4, 1},
        {"1e-5", 0, Real(0.00001L)},
        {"4,6", 2, 4}, // the comma is no decimal mark
        {"4.6x", 4, 46}, // the digits read so far as one whole number
        {"12 ", 3, 12}, // a trailing blank
        {"-3x", 3, 3}, // no sign applied
        {"1e5x", 4, 15}, // the exponent's digits count too
        {"1.2.3", 4, 12},
        {"e", 2, 0},
        {".", 0, 0}, // a lone point is 0
        {"E5", 0, 0},
        {"-.E+5", 0, 0},
        {"  7.5", 0, 7.5}, // leading blanks are skipped
        {"+.5", 0, 0.5},
        {"5.", 0, 5},
        {"-0", 0, 0},
        {"1.5e+2", 0, 150},
        {"1.5E2", 0, 150},
        {"000123.2500", 0, Real(123.25L)},
        {"2.5e-1", 0, 0.25},
        {"\t1", 1, 0}, // only blanks are skipped
        {"1 e5", 2, 1},
        {"inf", 1, 0},
        {"0x10", 2, 0},
        {"1e-40", 0, 0}, // below the 6-byte range: 0
        {"3e-39", 0, Real(3e-39L)},
        {"1.7e38", 0, Real(1.7e38L)},
        {"-1.7e38", 0, Real(-1.7e38L)},
        {"1e-5000", 0, 0},
        {"123456789012", 0, 123456789012.0L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.text << "]");
        Dialog d;
        const ChangeOutcome outcome = d.form.setText("Edit2", c.text);
        EXPECT_EQ(outcome.errorPos, c.errorPos);
        EXPECT_FALSE(outcome.overflow);
        EXPECT_EQ(d.real.value(), Real(c.stored).value());
        EXPECT_EQ(d.form.textOf("Edit2"), c.text); // the field keeps its text
    }
}

TEST(NumericField, RealTooLargeIsTheOverflowFaultAndKeepsThePreviousValue)
{
    for (const std::string& text : {std::string("1e39"), std::string("-1e39"), std::string("1.71e38"),
                                    std::string("1e5000"), "1" + std::string(40, '0') + "x"}) {
        SCOPED_TRACE(text);
        Dialog d;
        d.form.setText("Edit2", "2.5");
        const ChangeOutcome outcome = d.form.setText("Edit2", text);
        EXPECT_TRUE(outcome.overflow);
        EXPECT_EQ(d.real.value(), 2.5L);
        EXPECT_EQ(d.form.textOf("Edit2"), text);
        // Nothing is left pending: the next store goes through.
        EXPECT_EQ(Real(1).value(), 1);
        d.form.setText("Edit2", "3");
        EXPECT_EQ(d.real.value(), 3);
    }
}

TEST(NumericField, TypingCharacterByCharacter)
{
    struct Step {
        const char* text;
        int errorPos;
        Ext stored;
    };
    const std::vector<std::vector<Step>> sequences = {
        {{"4", 0, 4}, {"4.", 0, 4}, {"4.6", 0, Real(4.6L)}, {"4.", 0, 4}, {"4", 0, 4}, {"", 1, 0}},
        {{"-", 2, 0}, {"-5", 0, -5}},
        {{"1", 0, 1}, {"1e", 3, 1}, {"1e-", 4, 1}, {"1e-5", 0, Real(0.00001L)}},
    };
    for (const auto& steps : sequences) {
        Dialog d;
        d.form.setText("Edit2", "");
        for (const Step& s : steps) {
            SCOPED_TRACE(testing::Message() << "[" << s.text << "]");
            EXPECT_EQ(d.form.setText("Edit2", s.text).errorPos, s.errorPos);
            EXPECT_EQ(d.real.value(), Real(s.stored).value());
        }
    }
}

TEST(NumericField, WholeNumberTexts)
{
    struct Case {
        const char* text;
        int errorPos;
        std::int32_t stored;
    };
    const Case cases[] = {
        {"510.5", 4, 510},
        {"$1A", 0, 26},
        {"$1a", 0, 26},
        {" $ff", 0, 255},
        {"-12", 0, -12},
        {"+12", 0, 12},
        {"  42", 0, 42},
        {"", 1, 0},
        {"  ", 3, 0},
        {"-", 2, 0},
        {"$", 2, 0},
        {"12 ", 3, 12},
        {"-3x", 3, 3}, // the unsigned digits, no sign applied
        {"1e5", 2, 1},
        {"$1G", 3, 1},
        {"-$5", 2, 0},
        {"$-5", 2, 0},
        {"0x1A", 2, 0},
        // The signed 32-bit range, -2147483648 included.
        {"2147483647", 0, 2147483647},
        {"-2147483648", 0, INT32_MIN},
        {"$7FFFFFFF", 0, 2147483647},
        // Too large: at the first digit once the digits read exceed 214748364, else at
        // the end; the digits read so far are stored as they are.
        {"2147483648", 11, INT32_MIN}, // 2147483648 read, end of text
        {"-2147483649", 12, -2147483647}, // 2147483649 read
        {"2147483650", 10, 214748365}, // 214748365 exceeds: at the 10th digit
        {"21474836470", 11, 2147483647},
        {"99999999999", 10, 999999999},
        {"-99999999999", 11, 999999999},
        {"$80000000", 10, INT32_MIN}, // 0x80000000 read, end of text
        {"$FFFFFFFF", 10, -1},
        {"$100000000", 10, 268435456}, // 0x10000000 exceeds 268435455
        {"$FFFFFFFFF", 10, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.text << "]");
        Dialog d;
        const ChangeOutcome outcome = d.form.setText("Edit3", c.text);
        EXPECT_EQ(outcome.errorPos, c.errorPos);
        EXPECT_FALSE(outcome.overflow);
        EXPECT_EQ(d.whole, c.stored);
    }
}

TEST(NumericField, ByteTexts)
{
    struct Case {
        const char* text;
        int errorPos;
        std::uint8_t stored;
    };
    const Case cases[] = {
        {"300", 0, 44}, // the low 8 bits, no message
        {"255", 0, 255}, {"256", 0, 0},     {"-1", 0, 255}, {"$1FF", 0, 255},
        {"3x", 2, 3},    {"510.5", 4, 254}, {"", 1, 0},     {"2147483648", 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.text << "]");
        Dialog d;
        EXPECT_EQ(d.form.setText("Edit4", c.text).errorPos, c.errorPos);
        EXPECT_EQ(d.byte, c.stored);
    }
}

TEST(NumericField, ScaledFieldStepRunsAfterEveryStore)
{
    Real typed = 0, scaled = 0;
    Form form;
    form.addReal("Edit2", "", typed, "2", [&] { scaled = typed * 1000; });
    EXPECT_EQ(scaled.value(), 2000);
    EXPECT_EQ(form.setText("Edit2", "3x").errorPos, 2); // the partial value is scaled too
    EXPECT_EQ(scaled.value(), 3000);
    // A step whose store overflows is the overflow fault; the typed value is kept.
    const ChangeOutcome outcome = form.setText("Edit2", "1e36");
    EXPECT_TRUE(outcome.overflow);
    EXPECT_EQ(scaled.value(), 3000);
}

namespace {

// Switches the process to a locale whose decimal mark is the comma, the way the
// desktop toolkit takes the user's locale at start-up. Builds one when none is
// installed. Returns false when no such locale can be had.
bool UseCommaLocale(const std::string& scratch)
{
    for (const char* name : {"ru_RU.UTF-8", "ru_RU.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name) && std::localeconv()->decimal_point[0] == ',')
            return true;
    const std::string cmd = "localedef -i ru_RU -f UTF-8 '" + scratch + "/ru_RU.UTF-8' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0)
        return false;
    setenv("LOCPATH", scratch.c_str(), 1);
    return std::setlocale(LC_ALL, "ru_RU.UTF-8") && std::localeconv()->decimal_point[0] == ',';
}

} // namespace

TEST(NumericField, ParsingAndFormattingIgnoreTheLocale)
{
    testing_support::TempDir dir;
    if (!UseCommaLocale(dir.path()))
        GTEST_SKIP() << "no locale with a decimal comma can be had here";
    Dialog d;
    const ChangeOutcome point = d.form.setText("Edit2", "4.6");
    const Real stored = d.real;
    const std::string formatted = FormatFixed(1234.5678L, 10, 2);
    const Real hundreds = RoundToHundreds(12399.6L);
    d.form.setText("Edit2", "1.5e2");
    const Real withExponent = d.real;
    std::setlocale(LC_ALL, "C");
    EXPECT_EQ(point.errorPos, 0);
    EXPECT_EQ(stored.value(), Real(4.6L).value());
    EXPECT_EQ(withExponent.value(), 150);
    EXPECT_EQ(formatted, "   1234.57");
    EXPECT_EQ(hundreds.value(), 12400);
}

TEST(ComboBox, ListOnlyAndEditableBoxes)
{
    Form form;
    form.addCombo("ComboBox1", "", {"a", "b", "c"}, false, 1);
    form.addCombo("ComboBox2", "", {"a", "b", "c"}, true, 0);
    EXPECT_EQ(form.textOf("ComboBox1"), "b");
    EXPECT_EQ(form.indexOf("ComboBox1"), 1);

    // A list-only box takes one of its items and refuses anything else, unchanged.
    form.setText("ComboBox1", "c");
    EXPECT_EQ(form.indexOf("ComboBox1"), 2);
    EXPECT_THROW(form.setText("ComboBox1", "d"), std::invalid_argument);
    EXPECT_EQ(form.indexOf("ComboBox1"), 2);
    EXPECT_EQ(form.textOf("ComboBox1"), "c");

    // An editable box keeps any text, with no item selected unless the text is one.
    form.setText("ComboBox2", "d");
    EXPECT_EQ(form.indexOf("ComboBox2"), -1);
    EXPECT_EQ(form.textOf("ComboBox2"), "d");
    form.setText("ComboBox2", "b");
    EXPECT_EQ(form.indexOf("ComboBox2"), 1);
    form.select(form.at("ComboBox2"), 2);
    EXPECT_EQ(form.textOf("ComboBox2"), "c");

    // Selecting outside the items: an editable box is left with none, a list-only
    // box keeps its item (no state without an item exists for it).
    form.select(form.at("ComboBox2"), 7);
    EXPECT_EQ(form.indexOf("ComboBox2"), -1);
    form.select(form.at("ComboBox1"), -1);
    EXPECT_EQ(form.indexOf("ComboBox1"), 2);
    EXPECT_EQ(form.textOf("ComboBox1"), "c");
}
