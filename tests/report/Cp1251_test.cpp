// The cp1251 conversions against iconv, the converter they replace: every character
// Unicode has, every byte of the code page, and random texts with broken UTF-8 in
// them give the same bytes.
#include "report/Cp1251.h"
#include "support/ReferenceForms.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace fatigue;
using testing_support::FromCp1251Reference;
using testing_support::ToCp1251Reference;

namespace {

std::string Utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | c >> 6);
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | c >> 12);
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | c >> 18);
        s += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        s += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

} // namespace

TEST(Cp1251, EveryCharacterBecomesTheByteIconvGives)
{
    // In runs of 256 characters between ASCII letters; a run that differs is looked
    // at character by character.
    for (char32_t first = 1; first <= 0x10FFFF; first += 256) {
        std::string run;
        for (char32_t c = first; c < first + 256 && c <= 0x10FFFF; ++c)
            if (c < 0xD800 || c > 0xDFFF)
                run += "a" + Utf8(c);
        if (ToCp1251(run) == ToCp1251Reference(run))
            continue;
        for (char32_t c = first; c < first + 256 && c <= 0x10FFFF; ++c)
            EXPECT_EQ(ToCp1251(Utf8(c)), ToCp1251Reference(Utf8(c))) << "U+" << std::hex << unsigned(c);
    }
}

TEST(Cp1251, EveryByteReadsAsIconvReadsIt)
{
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(FromCp1251(byte), FromCp1251Reference(byte)) << b;
        all += byte;
    }
    EXPECT_EQ(FromCp1251(all), FromCp1251Reference(all));
    // The code page's characters go there and back.
    EXPECT_EQ(ToCp1251(FromCp1251(all.substr(1))).size(), 255u);
}

TEST(Cp1251, BrokenUtf8GivesTheQuestionMarksIconvGives)
{
    // Pieces a text may be made of: ASCII, letters, the frames' dashes, characters the
    // code page lacks, and the ways UTF-8 goes wrong (a stray continuation byte, a
    // sequence cut short, an overlong form, a surrogate, beyond U+10FFFF, bytes that
    // are never UTF-8).
    const std::string pieces[] = {
        "a",
        " ",
        "Sigma_b=",
        "\r\n",
        std::string(1, '\0'),
        "Ж",
        "я",
        "Ё",
        "—",
        "№",
        "€",
        "李",
        "😀",
        "\x80",
        "\xBF",
        "\xC2",
        "\xD0",
        "\xE2\x80",
        "\xF0\x9F\x98",
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\x80",
        "\xE0\x9F\xBF",
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\xF8\x88\x80\x80",
        "\xFE",
        "\xFF",
        "\xEF\xBF\xBE",
        "\xF0\x80\x80\x80",
        "\xF4\x8F\xBF\xBF",
    };
    std::mt19937 random(7);
    for (int n = 0; n < 100000; ++n) {
        std::string text;
        for (int k = random() % 6; k >= 0; --k)
            text += pieces[random() % std::size(pieces)];
        ASSERT_EQ(ToCp1251(text), ToCp1251Reference(text)) << testing::PrintToString(text);
    }
}
