#include "report/Header.h"

#include <stdexcept>
#include <vector>

namespace fatigue {
namespace {

enum class Kind {
    Empty,    // a line with no characters
    Title,    // the course title
    Identity, // "Исполнитель:" surname, "       Группа:" group
    User,     // "Пользователь:" surname (Lab 1)
    Group,    // "Группа:" group (Lab 1)
    Variant,  // "Номер варианта:" variant
    Data,     // "Исходные данные для расчета:"
    Text,     // a fixed text
};

struct Line {
    Kind kind;
    int indent = 10;
    const char* text = "";
    int trailing = 0;
};

constexpr Line E{Kind::Empty, 0};
constexpr Line T{Kind::Title, 13};
constexpr Line I{Kind::Identity};
constexpr Line V{Kind::Variant};
constexpr Line D{Kind::Data};

Line Txt(int indent, const char* text, int trailing = 0) { return {Kind::Text, indent, text, trailing}; }

const std::vector<Line>& HeaderOf(int lab)
{
    static const std::vector<std::vector<Line>> headers = {
        // Lab 1
        {E, T, Txt(35, "Лабораторная работа №1"),
         Txt(13, "Проектирование силовых элементов с отверстиями и галтельными переходами"),
         Txt(32, "с учетом усталостной долговечности"), {Kind::User}, {Kind::Group}, V, D},
        // Lab 2
        {E, E, T, E, Txt(35, "Лабораторная работа №2"),
         Txt(13, "Влияние фреттинг-коррозии на долговечность конструктивных элементов", 2),
         Txt(13, "из алюминиевых сплавов"), E, I, V, E, D},
        // Lab 3
        {E, E, T, Txt(36, "Лабораторная работа №3"),
         Txt(13, "Влияние радиального натяга на долговечность пластин с отверстиями,", 1),
         Txt(13, "заполненными втулками, болтами и заклепками"), E, I, {Kind::Variant, 8}, {Kind::Data, 8}},
        // Lab 4
        {E, T, E, Txt(35, "Лабораторная работа №4"),
         Txt(13, "Усталостная долговечность шарнирно-болтовых соединений"), E, I, V, E, D},
        // Lab 5
        {E, E, T, E, Txt(34, "Лабораторная работа №5"),
         Txt(13, "Влияние типа заклепок и числа их рядов на долговечность срезных"),
         Txt(13, "заклепочных соединений"), E, I, V, E, D},
        // Lab 6
        {E, E, T, E, Txt(33, "Лабораторная работа №6"),
         Txt(13, "Влияние конструктивно-технологических факторов на долговечность"),
         Txt(34, "срезных болтовых соединений", 1), E, I, V, E, D},
        // Lab 7
        {E, E, T, E, Txt(32, "Лабораторная работа №7"),
         Txt(13, "Влияние конструктивных параметров на долговечность продольных"),
         Txt(32, "соединений стенок лонжерона"), E, I, V, E, D},
        // Lab 8: no variant line and no line D
        {E, E, T, Txt(34, "Лабораторная работа № 8"),
         Txt(25, "Влияние вырезов на долговечность панелей крыла", 2), I},
    };
    if (lab < 1 || lab > static_cast<int>(headers.size()))
        throw std::out_of_range("no such laboratory work");
    return headers[lab - 1];
}

} // namespace

void WriteHeader(ResultFile& file, int lab, const LabSession& session, const std::string& variant)
{
    for (const Line& line : HeaderOf(lab)) {
        file.text(std::string(line.indent, ' '));
        switch (line.kind) {
        case Kind::Empty: break;
        case Kind::Title: file.text("Проектирование элементов самолетных конструкций с учетом усталости"); break;
        case Kind::Identity:
            file.text("Исполнитель:");
            file.text(session.surname);
            file.text("       Группа:");
            file.text(session.group);
            break;
        case Kind::User:
            file.text("Пользователь:");
            file.text(session.surname);
            break;
        case Kind::Group:
            file.text("Группа:");
            file.text(session.group);
            break;
        case Kind::Variant:
            file.text("Номер варианта:");
            file.text(variant);
            break;
        case Kind::Data: file.text("Исходные данные для расчета:"); break;
        case Kind::Text:
            file.text(line.text);
            file.text(std::string(line.trailing, ' '));
            break;
        }
        file.endLine();
    }
}

} // namespace fatigue
