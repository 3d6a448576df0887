// The header blocks of the eight reports, line by line, and the Lab 2 header byte for
// byte in cp1251 with CR LF line ends.
#include "labs/LabTable.h"
#include "report/Header.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fatigue;
using testing_support::ReadFile;
using testing_support::ReportLines;
using testing_support::TempDir;

namespace {

// Parentheses matter: braces would choose the initializer-list constructor and give two characters
// instead of n blanks. n must not be negative, since it converts to an unsigned length.
std::string Spaces(int n) { return std::string(n, ' '); }

// Must stay above kIdentity, which copies it while the constants of this file are initialised in
// order of definition.
const std::string kSurname = "Иванов";

const std::string kTitle = Spaces(13) + "Проектирование элементов самолетных конструкций с учетом усталости";
// The surname and group here, and the "1" in kVariant, have to match the default arguments of
// Header(), or every comparison that relies on those defaults fails.
const std::string kIdentity = Spaces(10) + "Исполнитель:" + kSurname + "       Группа:" + "3-41";
const std::string kVariant = Spaces(10) + "Номер варианта:" + "1";
const std::string kData = Spaces(10) + "Исходные данные для расчета:";

// Writes one lab's header to a real file and returns it as lines, so the tests see what reached
// the disk. lab must be a number FindLab knows, because its result is dereferenced unchecked. The
// returned vector is built before dir is destroyed.
std::vector<std::string> Header(int lab, const LabSession& session = {kSurname, "3-41"},
                                const std::string& variant = "1")
{
    TempDir dir;
    {
        // The inner block ends the file object's life before the file is read back.
        ResultFile file;
        file.create("header.res");
        WriteHeader(file, FindLab(lab)->header, session, variant);
        file.close();
    }
    return ReportLines("header.res");
}

// UTF-8 to code points (the test's own texts are well formed).
std::u32string U32(const std::string& utf8)
{
    // The lead byte gives the sequence length and its top bits, and each following byte adds six
    // more. "И" is D0 98: length 2, 0xD0 & 0x1F = 0x10, then (0x10 << 6) | 0x18 = 0x418.
    std::u32string out;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        const int len = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? lead : lead & (0x7F >> len);
        for (int k = 1; k < len; ++k)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out += c;
        i += len;
    }
    return out;
}

// cp1251 bytes of UTF-8 text made of ASCII, the Russian letters and "№": the code
// page puts А..я at 0xC0..0xFF, Ё at 0xA8, ё at 0xB8 and № at 0xB9.
std::string Cp1251Bytes(const std::u32string& text)
{
    // A character without a mapping is reported but adds no byte; the failure is non-fatal, so the
    // rest of the text is still converted. Ё (U+0401) and ё (U+0451) lie just outside the run А..я
    // (U+0410..U+044F), hence their own branches. For я the offset is 0x3F, giving 0xFF.
    std::string out;
    for (char32_t c : text) {
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c >= U'А' && c <= U'я')
            out += static_cast<char>(0xC0 + (c - U'А'));
        else if (c == U'Ё')
            out += '\xA8';
        else if (c == U'ё')
            out += '\xB8';
        else if (c == U'№')
            out += '\xB9';
        else
            ADD_FAILURE() << "no cp1251 byte for U+" << std::hex << static_cast<unsigned>(c);
    }
    return out;
}

} // namespace

TEST(Header, EveryLabsLinesInOrder)
{
    // Stands for an empty line in the lists below. Blanks at the end of a line, such as Spaces(2),
    // are part of the comparison.
    const std::string E;
    const std::vector<std::vector<std::string>> expected = {
        // Lab 1: surname and group on lines of their own.
        {E, kTitle, Spaces(35) + "Лабораторная работа №1",
         Spaces(13) + "Проектирование силовых элементов с отверстиями и галтельными переходами",
         Spaces(32) + "с учетом усталостной долговечности", Spaces(10) + "Пользователь:" + kSurname,
         Spaces(10) + "Группа:" + "3-41", kVariant, kData},
        {E, E, kTitle, E, Spaces(35) + "Лабораторная работа №2",
         Spaces(13) + "Влияние фреттинг-коррозии на долговечность конструктивных элементов" + Spaces(2),
         Spaces(13) + "из алюминиевых сплавов", E, kIdentity, kVariant, E, kData},
        // Lab 3: the variant and data lines after 8 blanks.
        {E, E, kTitle, Spaces(36) + "Лабораторная работа №3",
         Spaces(13) + "Влияние радиального натяга на долговечность пластин с отверстиями," + Spaces(1),
         Spaces(13) + "заполненными втулками, болтами и заклепками", E, kIdentity, Spaces(8) + "Номер варианта:" + "1",
         Spaces(8) + "Исходные данные для расчета:"},
        {E, kTitle, E, Spaces(35) + "Лабораторная работа №4",
         Spaces(13) + "Усталостная долговечность шарнирно-болтовых соединений", E, kIdentity, kVariant, E, kData},
        {E, E, kTitle, E, Spaces(34) + "Лабораторная работа №5",
         Spaces(13) + "Влияние типа заклепок и числа их рядов на долговечность срезных",
         Spaces(13) + "заклепочных соединений", E, kIdentity, kVariant, E, kData},
        {E, E, kTitle, E, Spaces(33) + "Лабораторная работа №6",
         Spaces(13) + "Влияние конструктивно-технологических факторов на долговечность",
         Spaces(34) + "срезных болтовых соединений" + Spaces(1), E, kIdentity, kVariant, E, kData},
        {E, E, kTitle, E, Spaces(32) + "Лабораторная работа №7",
         Spaces(13) + "Влияние конструктивных параметров на долговечность продольных",
         Spaces(32) + "соединений стенок лонжерона", E, kIdentity, kVariant, E, kData},
        // Lab 8: no variant line, no data line.
        {E, E, kTitle, Spaces(34) + "Лабораторная работа № 8",
         Spaces(25) + "Влияние вырезов на долговечность панелей крыла" + Spaces(2), kIdentity},
    };
    // Line counts stated apart from the lists, so a line lost from both the header and its list
    // still shows up. Index 0 is Lab 1.
    const size_t counts[] = {9, 12, 10, 10, 12, 12, 12, 6};
    for (int lab = 1; lab <= 8; ++lab) {
        SCOPED_TRACE(testing::Message() << "Lab " << lab);
        const auto lines = Header(lab);
        EXPECT_EQ(lines.size(), counts[lab - 1]);
        EXPECT_EQ(lines, expected[lab - 1]);
    }
}

TEST(Header, Lab2ByteForByte)
{
    const std::u32string crlf = U"\r\n";
    // One element per character, which lets Cp1251Bytes turn each into a single byte. There are
    // twelve line ends for twelve lines, so the last line must be terminated too.
    const std::u32string expected =
        crlf + crlf + std::u32string(13, U' ') + U"Проектирование элементов самолетных конструкций с учетом усталости" +
        crlf + crlf + std::u32string(35, U' ') + U"Лабораторная работа №2" + crlf + std::u32string(13, U' ') +
        U"Влияние фреттинг-коррозии на долговечность конструктивных элементов" + U"  " + crlf +
        std::u32string(13, U' ') + U"из алюминиевых сплавов" + crlf + crlf + std::u32string(10, U' ') +
        U"Исполнитель:" + U32(kSurname) + U"       Группа:" + U"3-41" + crlf + std::u32string(10, U' ') +
        U"Номер варианта:" + U"1" + crlf + crlf + std::u32string(10, U' ') + U"Исходные данные для расчета:" + crlf;
    TempDir dir;
    {
        ResultFile file;
        file.create("Lab2_1.res");
        WriteHeader(file, FindLab(2)->header, {kSurname, "3-41"}, "1");
        file.close();
    }
    // Compares raw bytes, which pins the encoding and the line ends that a comparison by lines
    // could miss.
    EXPECT_EQ(ReadFile("Lab2_1.res"), Cp1251Bytes(expected));
}

TEST(Header, IdentityAndVariantAreInsertedAsTyped)
{
    struct Case {
        LabSession session;
        std::string variant;
        std::string identity, variantLine;
    };
    // The replacement is per character, not per byte: "李" takes three bytes in UTF-8 and comes out
    // as one "?". "№" has a place in the code page and survives.
    const Case cases[] = {
        // Both fields empty: the words without a surname or group.
        {{"", ""}, "", Spaces(10) + "Исполнитель:" + "       Группа:", Spaces(10) + "Номер варианта:"},
        // Blanks are kept as typed, at the ends too.
        {{" Ivanov ", "3-41 "},
         " 12a ",
         Spaces(10) + "Исполнитель:" + " Ivanov " + "       Группа:" + "3-41 ",
         Spaces(10) + "Номер варианта:" + " 12a "},
        // Characters cp1251 can't hold are written as "?"; the run goes on.
        {{"Li 李", "3-41★"},
         "1",
         Spaces(10) + "Исполнитель:" + "Li ?" + "       Группа:" + "3-41?",
         Spaces(10) + "Номер варианта:" + "1"},
        {{kSurname, "№ п/п"},
         "№ п/п",
         Spaces(10) + "Исполнитель:" + kSurname + "       Группа:" + "№ п/п",
         Spaces(10) + "Номер варианта:" + "№ п/п"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.session.surname);
        const auto lines = Header(2, c.session, c.variant);
        // Fatal, because the indexing below needs these lines. In Lab 2 eight lines precede the
        // identity, so it is at index 8 and the variant at 9.
        ASSERT_EQ(lines.size(), 12u);
        EXPECT_EQ(lines[8], c.identity);
        EXPECT_EQ(lines[9], c.variantLine);
    }
}

TEST(Header, Lab1WritesSurnameAndGroupOnLinesOfTheirOwn)
{
    // An empty group still gets its line, with the label alone, so the count stays 9 and the
    // variant does not move up.
    const auto lines = Header(1, {"Li 李", ""});
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[5], Spaces(10) + "Пользователь:" + "Li ?");
    EXPECT_EQ(lines[6], Spaces(10) + "Группа:");
}
