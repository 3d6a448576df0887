/*
 * Turns a table of line descriptions into the opening lines of a report: each entry is indented,
 * filled according to its kind and ended through ResultFile, so an output error stops the header
 * at the line that failed.
 */
#include "report/Header.h"

namespace fatigue {

void WriteHeader(ResultFile& file, HeaderLayout lines, const LabSession& session, const std::string& variant)
{
    for (const HeaderLine& line : lines) {
        // Written before the kind is looked at, so an Empty entry gives a bare line only with
        // indent 0, not the default 10.
        file.text(std::string(line.indent, ' '));
        switch (line.kind) {
        case HeaderLineKind::Empty: break;
        case HeaderLineKind::Title:
            file.text("Проектирование элементов самолетных конструкций с учетом усталости");
            break;
        case HeaderLineKind::Identity:
            file.text("Исполнитель:");
            file.text(session.surname);
            file.text("       Группа:");
            file.text(session.group);
            break;
        case HeaderLineKind::User:
            file.text("Пользователь:");
            file.text(session.surname);
            break;
        case HeaderLineKind::Group:
            file.text("Группа:");
            file.text(session.group);
            break;
        case HeaderLineKind::Variant:
            file.text("Номер варианта:");
            file.text(variant);
            break;
        case HeaderLineKind::Data: file.text("Исходные данные для расчета:"); break;
        case HeaderLineKind::Text:
            file.text(line.text);
            file.text(std::string(line.trailing, ' '));
            break;
        }
        // Runs for Empty too, which still counts as a report line.
        file.endLine();
    }
}

} // namespace fatigue
