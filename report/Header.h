#pragma once
// The header block at the top of every report: the course title, the lab's number
// and theme, the student's identity and the variant. Each lab's lines are data (its
// row of the lab table); this writer knows only the kinds of line.
#include "report/ResultFile.h"

#include <span>
#include <string>

namespace fatigue {

// Surname and study group of the latest lab run that went ahead.
struct LabSession {
    std::string surname;
    std::string group;
};

enum class HeaderLineKind {
    Empty, // a line with no characters
    Title, // the course title
    Identity, // "Исполнитель:" surname, "       Группа:" group
    User, // "Пользователь:" surname (Lab 1)
    Group, // "Группа:" group (Lab 1)
    Variant, // "Номер варианта:" variant
    Data, // "Исходные данные для расчета:"
    Text, // a fixed text
};

struct HeaderLine {
    HeaderLineKind kind;
    int indent = 10;
    const char* text = "";
    int trailing = 0; // blanks after a fixed text
};

using HeaderLayout = std::span<const HeaderLine>;

// The lines most headers are made of.
namespace header {
inline constexpr HeaderLine Empty{HeaderLineKind::Empty, 0};
inline constexpr HeaderLine Title{HeaderLineKind::Title, 13};
inline constexpr HeaderLine Identity{HeaderLineKind::Identity};
inline constexpr HeaderLine Variant{HeaderLineKind::Variant};
inline constexpr HeaderLine Data{HeaderLineKind::Data};
constexpr HeaderLine Text(int indent, const char* text, int trailing = 0)
{
    return {HeaderLineKind::Text, indent, text, trailing};
}
} // namespace header

// Writes the header lines with the session's identity and the variant text as typed.
void WriteHeader(ResultFile& file, HeaderLayout lines, const LabSession& session, const std::string& variant);

} // namespace fatigue
