#pragma once
// ResultFile: the one writer every lab report goes through. Text arrives as UTF-8
// and reaches the file as cp1251; every line ends with CR LF. Each finished line is
// written out at once, so an output error surfaces right after the statement that
// caused it, and a report broken off by a fault stays on disk as far as it went.
#include "numeric/Real.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fatigue {

// The items of a report line besides text: x:w:d, a whole number, n blanks.
struct Fixed {
    Ext x;
    int width;
    int decimals;
};
struct Whole {
    std::int64_t n;
};
struct Blanks {
    int n;
};

// A number as the report printed it, and the report line (from 0) it stands on.
struct PrintedFigure {
    int line;
    std::string text;
};

class ResultFile {
public:
    ResultFile() = default;
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;
    ~ResultFile(); // a file left open by a fault keeps what was written to it

    // Creates or replaces the file `name` in the current directory. A name holding
    // a path separator or a character a file name can't hold is refused, and so is
    // anything there that is not a regular file (a symbolic link, a FIFO, a device):
    // it is left as it is. An output error names the file and the cause.
    void create(const std::string& name);
    // A writer that checks and formats everything but keeps no bytes.
    void createDiscarding();
    // A writer that refuses `name` exactly as create() would, then keeps the bytes in
    // *bytes instead of a file: a run that must not touch the disk (a check).
    void createInMemory(const std::string& name, std::string* bytes);
    // Keeps a copy of every byte written to the file from now on.
    void keepCopy(std::string* copy) { copy_ = copy; }
    // Records every number written from now on (for the results table).
    void recordFigures(std::vector<PrintedFigure>* figures) { figures_ = figures; }

    // A control character in the text (CR, LF, tab, escape...) is written as "?",
    // like a character cp1251 can't hold, so no text can break a report's lines.
    void text(std::string_view utf8);
    void character(char c);
    void number(Ext x, int width, int decimals); // x:w:d
    void integer(std::int64_t n);
    void endLine();
    void line(std::string_view utf8); // text(utf8) and endLine()
    void blanks(int n); // n blanks

    // One report line: its items strictly left to right, then the line's end, so a
    // statement reads like the line it prints:
    //   f.print("Sigma_b=", Fixed{Sigma_b, 3, 0}, "МПа", Blanks{4}, "N=", Whole{n});
    // The values are computed before the line starts.
    template <class... Items>
    void print(const Items&... items)
    {
        (put(items), ...);
        endLine();
    }
    void close();

    bool isOpen() const { return fd_ >= 0 || discarding_ || memory_; }

private:
    void put(std::string_view utf8) { text(utf8); }
    void put(const Fixed& item) { number(item.x, item.width, item.decimals); }
    void put(const Whole& item) { integer(item.n); }
    void put(const Blanks& item) { blanks(item.n); }
    void flush();

    void record(std::string_view figure);
    void reset();
    static void checkName(const std::string& name);

    int fd_ = -1;
    bool discarding_ = false;
    std::string name_; // for the messages of output errors
    std::string* memory_ = nullptr;
    std::string* copy_ = nullptr;
    std::vector<PrintedFigure>* figures_ = nullptr;
    int lines_ = 0; // lines ended so far
    std::string pending_; // cp1251 bytes not yet written
};

// True when `name` may be used as a result file name: a plain name, no folder, no
// character that a file name on the students' systems can't hold.
bool IsPlainFileName(std::string_view name);
// Names the first character of `text` that a file name on the students' systems
// can't hold, for a message: "символ «?», недопустимый в имени файла" (a control
// character shown as an escape, "управляющий символ \n, ..."); "" when there is none.
std::string ForbiddenFileNameCharacter(std::string_view text);

} // namespace fatigue
