#include "shell/CommandLine.h"

#include "ProgramVersion.h"
#include "shell/Toolkit.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace fatigue::gui {
namespace {

// The program's options; the toolkit's translation, when installed, makes the
// parser's own texts Russian like the rest of the program.
struct Options {
    QCommandLineParser parser;
    QCommandLineOption help;
    QCommandLineOption version;

    Options() : help(parser.addHelpOption()), version(parser.addVersionOption())
    {
        parser.setApplicationDescription(
            QStringLiteral("Проектирование самолетных конструкций с учетом усталости:\n"
                           "восемь лабораторных работ. Отчеты (Lab<N>_<вариант>.res) записываются\n"
                           "в текущую папку."));
        // -platform, -style and the like are the toolkit's words, never -p -l -a ... .
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    }
};

void Print(const QString& text) { std::fputs(text.toUtf8().constData(), stdout); }

} // namespace

int AnswerCommandLine(int argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("fatigue-labs"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(kProgramVersion));
    if (argc < 2)
        return -1; // the usual start: nothing to read
    QCoreApplication core(argc, argv);
    InstallToolkitTranslation(core);
    Options options;
    // The toolkit's own options are unknown here; they are checked once it has taken them.
    options.parser.parse(QCoreApplication::arguments());
    if (options.parser.isSet(options.version)) {
        Print(QCoreApplication::applicationName() + QLatin1Char(' ') + QCoreApplication::applicationVersion() +
              QLatin1Char('\n'));
        return 0;
    }
    if (options.parser.isSet(options.help)) {
        Print(options.parser.helpText());
        return 0;
    }
    return -1;
}

int CheckCommandLine()
{
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2)
        return -1;
    Options options;
    if (!options.parser.parse(arguments)) {
        std::fprintf(stderr, "fatigue-labs: %s\n%s", qPrintable(options.parser.errorText()),
                     qPrintable(options.parser.helpText()));
        return 2;
    }
    // Only --help-all is left to answer: the parser lists the toolkit's options too.
    if (arguments.contains(QStringLiteral("--help-all")))
        options.parser.process(arguments);
    return -1;
}

} // namespace fatigue::gui
