// The browser edition's window onto the core: the page (through its Web Worker)
// calls these C functions and gets JSON texts back. Everything the page shows comes
// from here: the lab table, a lab's form model, the texts typed into it, a run's
// report bytes and figures, its chart content, and the batch runner itself for the
// teacher's page. The page never computes, lays out a report or knows a lab.
//
// Each lab object lives as long as the page, like the desktop program's dialogs, so
// texts typed before a Cancel stay for the next run and the charts read the last run.
#include "batch/BatchRun.h"
#include "labs/Chart.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "labs/lab8/Lab8.h"
#include "labs/lab8/Lab8Sketch.h"
#include "numeric/Faults.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace fatigue {
namespace {

// ---- JSON output ------------------------------------------------------------

std::string Quote(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// A JSON object built member by member.
class Object {
public:
    Object& raw(const char* key, const std::string& json)
    {
        text_ += (text_.empty() ? "{" : ",") + Quote(key) + ":" + json;
        return *this;
    }
    Object& str(const char* key, const std::string& value) { return raw(key, Quote(value)); }
    Object& num(const char* key, double value)
    {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.17g", value);
        return raw(key, buf);
    }
    Object& flag(const char* key, bool value) { return raw(key, value ? "true" : "false"); }
    std::string done() const { return text_.empty() ? "{}" : text_ + "}"; }

private:
    std::string text_;
};

template <class T, class F>
std::string Array(const T& items, F each)
{
    std::string out = "[";
    for (const auto& item : items)
        out += (out.size() > 1 ? "," : "") + each(item);
    return out + "]";
}

std::string Strings(const std::vector<std::string>& items)
{
    return Array(items, [](const std::string& s) { return Quote(s); });
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The report's bytes travel as base64, so not one byte is reinterpreted on the way.
std::string Base64(const std::string& bytes)
{
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned b0 = static_cast<unsigned char>(bytes[i]);
        const unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned v = b0 << 16 | b1 << 8 | b2;
        out += kBase64[v >> 18 & 63];
        out += kBase64[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kBase64[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kBase64[v & 63] : '=';
    }
    return out;
}

// ---- the model of the page ----------------------------------------------------

// Emscripten starts a module with the file-creation mask 0777, so every file the
// batch runner writes in its in-memory folder would get no permissions and could not
// be read back; the mask of a usual desktop session instead.
const bool kUsualMask = [] {
    ::umask(022);
    return true;
}();

IdentityForm& Identity()
{
    static IdentityForm identity;
    return identity;
}

Lab& LabOf(int number)
{
    static std::map<int, std::unique_ptr<Lab>> labs;
    std::unique_ptr<Lab>& lab = labs[number];
    if (!lab) {
        lab = CreateLab(number);
        if (!lab)
            throw std::out_of_range("no laboratory work " + std::to_string(number));
    }
    return *lab;
}

// Form 0 is the identity dialog, 1 to 8 the labs' input dialogs.
Form& FormOf(int number) { return number == 0 ? Identity().form() : LabOf(number).form(); }

const char* PlaceName(LabelPlace place)
{
    switch (place) {
    case LabelPlace::Left: return "left";
    case LabelPlace::Above: return "above";
    case LabelPlace::Between: return "between";
    case LabelPlace::AbovePair: return "abovePair";
    case LabelPlace::OfPair: return "ofPair";
    }
    return "left";
}

std::string ControlJson(const Control& c)
{
    Object o;
    o.str("name", c.name).str("label", c.label).str("place", PlaceName(c.labelPlace));
    o.num("width", c.width).flag("newColumn", c.newColumn).str("kind", ControlKindName(c.kind)).str("text", c.text);
    if (c.kind == ControlKind::Combo)
        o.raw("items", Strings(c.items)).flag("editable", c.editable).num("index", c.index);
    return o.done();
}

const char* StrokeName(SketchItem::Stroke stroke)
{
    switch (stroke) {
    case SketchItem::Solid: return "solid";
    case SketchItem::Dashed: return "dashed";
    case SketchItem::DashDotted: return "dashDotted";
    }
    return "solid";
}

const char* SketchKindName(SketchItem::Kind kind)
{
    switch (kind) {
    case SketchItem::Line: return "line";
    case SketchItem::Rect: return "rect";
    case SketchItem::RoundedRect: return "roundedRect";
    case SketchItem::Ellipse: return "ellipse";
    case SketchItem::Polygon: return "polygon";
    case SketchItem::Text: return "text";
    }
    return "line";
}

// A cut-out type's sketch, item by item, in the grid's units.
std::string SketchJson(int type)
{
    Object o;
    o.num("size", kSketchGrid).num("fontSize", kSketchFontSize);
    o.raw("items", Array(CutoutSketch(type), [](const SketchItem& item) {
              std::string points = "[";
              for (const SketchPoint& p : item.points) {
                  char xy[64];
                  std::snprintf(xy, sizeof xy, "%s[%.17g,%.17g]", points.size() > 1 ? "," : "", p.x, p.y);
                  points += xy;
              }
              Object i;
              i.str("kind", SketchKindName(item.kind)).str("stroke", StrokeName(item.stroke));
              i.num("fillGray", item.fillGray).raw("points", points + "]");
              if (item.kind == SketchItem::RoundedRect)
                  i.num("radius", item.radius);
              if (item.kind == SketchItem::Text)
                  i.str("text", item.text);
              return i.done();
          }));
    return o.done();
}

// Lab 8's dialog: its notebook pages of cut-out blocks and the column beside them.
std::string Lab8Json()
{
    Object o;
    o.str("cutoutGroup", Lab8::kCutoutGroupTitle).str("stressGroup", Lab8::kStressGroupTitle);
    o.str("checkButton", Lab8::kCheckButtonText);
    std::string pages = "[";
    for (size_t p = 0; p < Lab8::kPageTitles.size(); ++p) {
        std::vector<std::string> types;
        for (int type = 1; type <= 7; ++type)
            if (static_cast<size_t>(Lab8::Kind(type).shape) == p)
                types.push_back(std::to_string(type));
        pages += (p ? "," : "") + Object()
                                      .str("title", Lab8::kPageTitles[p])
                                      .raw(
                                          "types", "[" +
                                                       [&] {
                                                           std::string t;
                                                           for (const std::string& s : types)
                                                               t += (t.empty() ? "" : ",") + s;
                                                           return t;
                                                       }() +
                                                       "]")
                                      .done();
    }
    o.raw("pages", pages + "]");
    std::string blocks = "[";
    for (int type = 1; type <= 7; ++type)
        blocks += (type > 1 ? "," : "") + Object()
                                              .num("type", type)
                                              .str("caption", Lab8::Caption(type))
                                              .raw("fields", Strings(Lab8::FieldsOf(type)))
                                              .flag("check", type > 1)
                                              .raw("sketch", SketchJson(type))
                                              .done();
    o.raw("blocks", blocks + "]");
    o.raw("stress", Array(Lab8::kStressFields, [](const Lab8StressField& s) {
              return Object()
                  .str("edit", s.edit)
                  .str("letter", s.letter)
                  .str("index", s.index)
                  .str("unit", s.unit)
                  .done();
          }));
    return o.done();
}

std::string FormJson(int number)
{
    const Form& form = FormOf(number);
    Object o;
    o.str("caption", form.caption).num("width", form.width).num("height", form.height);
    const FormLayout& l = form.layout;
    o.raw("layout", Object()
                        .num("bevelWidth", l.bevelWidth)
                        .num("bevelHeight", l.bevelHeight)
                        .num("fieldWidth", l.fieldWidth)
                        .num("comboWidth", l.comboWidth)
                        .flag("tabHintInBevel", l.tabHintInBevel)
                        .done());
    o.raw("controls", Array(form.controls(), ControlJson));
    if (number == 8)
        o.raw("lab8", Lab8Json());
    return o.done();
}

std::string SeriesJson(const Chart& chart, const Series& s)
{
    const int xDecimals = chart.bottom.decimals;
    const int yDecimals = s.yDecimals.value_or((s.onRightAxis ? chart.right : chart.left).decimals);
    Object o;
    o.str("title", s.title).num("marker", static_cast<int>(s.marker)).num("markerSize", s.markerSize);
    o.num("markerFill", s.markerFillRgb).num("outline", static_cast<int>(s.markerOutline));
    o.flag("right", s.onRightAxis);
    o.raw("points", Array(s.points, [&](const std::pair<double, double>& p) {
              // Each point with its read-out, formatted as the report prints the quantity.
              char xy[64];
              std::snprintf(xy, sizeof xy, "%.17g,%.17g", p.first, p.second);
              return std::string("[") + xy + "," + Quote(ChartReading(p.first, xDecimals)) + "," +
                     Quote(ChartReading(p.second, yDecimals)) + "]";
          }));
    return o.done();
}

std::string FontJson(const Font& f)
{
    return Object()
        .str("family", f.family)
        .num("size", f.pointSize)
        .num("rgb", f.rgb)
        .flag("bold", f.bold)
        .flag("underline", f.underline)
        .done();
}

std::string AxisJson(const Axis& a)
{
    return Object()
        .str("title", a.title)
        .num("min", a.min)
        .num("max", a.max)
        .raw("labelFont", FontJson(a.labelFont))
        .raw("titleFont", FontJson(a.titleFont))
        .done();
}

std::string ChartJson(const Chart& c)
{
    Object o;
    o.str("title", c.title).raw("titleFont", FontJson(c.titleFont));
    o.raw("bottom", AxisJson(c.bottom)).raw("left", AxisJson(c.left));
    if (c.hasRightAxis)
        o.raw("right", AxisJson(c.right));
    o.raw("legendFont", FontJson(c.legendFont)).num("wall", c.leftWallRgb);
    o.num("x", c.x).num("y", c.y).num("width", c.width).num("height", c.height);
    o.raw("series", Array(c.series, [&](const Series& s) { return SeriesJson(c, s); }));
    return o.done();
}

std::string ChartWindowJson(const ChartWindow& w)
{
    Object o;
    o.num("width", w.width).num("height", w.height);
    o.raw("charts", Array(w.charts, ChartJson));
    o.raw("notes", Array(w.notes, [](const ChartWindow::Note& n) {
              return Object()
                  .str("text", n.text)
                  .num("x", n.x)
                  .num("y", n.y)
                  .num("wrap", n.wrapWidth)
                  .raw("font", FontJson(n.font))
                  .done();
          }));
    return o.done();
}

const char* StatusName(RunOutcome::Status status)
{
    switch (status) {
    case RunOutcome::Cancelled: return "cancelled";
    case RunOutcome::Refused: return "refused";
    case RunOutcome::Written: return "written";
    case RunOutcome::Failed: return "failed";
    }
    return "failed";
}

// The dialogs were already filled and closed with OK on the page: the sequence
// goes straight on to the report, kept in memory instead of a file.
std::string RunJson(int number)
{
    Lab& lab = LabOf(number);
    std::string bytes;
    std::vector<PrintedFigure> figures;
    RunDriver driver;
    driver.identity = [] { return true; };
    driver.inputs = [&] {
        lab.form().close();
        return true;
    };
    driver.sinks.toFile = false;
    driver.sinks.bytes = &bytes;
    driver.sinks.figures = &figures;
    const RunOutcome outcome = RunLabSequence(lab, Identity(), driver);
    Object o;
    o.str("status", StatusName(outcome.status)).str("file", outcome.file).str("message", outcome.message);
    o.str("report", Base64(bytes));
    o.raw("figures", Array(figures, [](const PrintedFigure& f) {
              return Object().num("line", f.line).str("text", f.text).done();
          }));
    return o.done();
}

std::vector<std::string> Split(const std::string& joined, char separator)
{
    std::vector<std::string> parts;
    if (joined.empty())
        return parts;
    size_t start = 0;
    for (;;) {
        const size_t end = joined.find(separator, start);
        parts.push_back(joined.substr(start, end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}

// Runs `body` and returns its JSON, or an object naming what went wrong: a fault
// of the core or a refused call never escapes into the page as a trap.
template <class F>
const char* Answer(F body)
{
    static std::string answer;
    try {
        answer = body();
    } catch (const std::bad_alloc&) {
        answer = Object().str("error", kOutOfMemory).done();
    } catch (const std::exception& e) {
        answer = Object().str("error", e.what()).done();
    }
    return answer.c_str();
}

} // namespace
} // namespace fatigue

using namespace fatigue;

extern "C" {

// The lab table: every lab's number, menu items and captions.
EMSCRIPTEN_KEEPALIVE const char* fl_labs()
{
    return Answer([] {
        return Array(LabTable(), [](const LabEntry& e) {
            return Object()
                .num("number", e.number)
                .str("runItem", e.runItem)
                .str("chartItem", e.chartItem)
                .str("runCaption", RunItemCaption(e))
                .str("chartCaption", ChartItemCaption(e))
                .str("variantField", e.variantField)
                .done();
        });
    });
}

// The form model of dialog `number` (0: identity) with its current texts.
EMSCRIPTEN_KEEPALIVE const char* fl_form(int number)
{
    return Answer([&] { return FormJson(number); });
}

// The dialog is shown: its activation event runs; the form as it then stands.
EMSCRIPTEN_KEEPALIVE const char* fl_activate(int number)
{
    return Answer([&] {
        FormOf(number).activate();
        return FormJson(number);
    });
}

// The dialog is closed without OK.
EMSCRIPTEN_KEEPALIVE const char* fl_cancel(int number)
{
    return Answer([&] {
        if (number != 0)
            FormOf(number).close();
        return std::string("{}");
    });
}

// One control's text changed, as if typed: the parse error's position (0 when it
// parsed) or an overflow, which the page shows as the desktop's warning does.
EMSCRIPTEN_KEEPALIVE const char* fl_set_text(int number, const char* name, const char* text)
{
    return Answer([&] {
        Form& form = FormOf(number);
        ChangeOutcome outcome;
        std::string refused;
        try {
            outcome = form.setText(name, text);
        } catch (const std::invalid_argument& e) {
            refused = e.what();
        }
        Object o;
        o.num("errorPos", outcome.errorPos).flag("overflow", outcome.overflow);
        if (outcome.overflow)
            o.str("warning", FloatFault(FloatFault::Overflow).what());
        else if (outcome.errorPos != 0)
            o.str("warning", "Error at position: " + std::to_string(outcome.errorPos));
        if (!refused.empty())
            o.str("refused", refused);
        return o.done();
    });
}

// A combo box's item `index` was chosen.
EMSCRIPTEN_KEEPALIVE const char* fl_select(int number, const char* name, int index)
{
    return Answer([&] {
        Form& form = FormOf(number);
        form.select(form.at(name), index);
        return std::string("{}");
    });
}

// OK in both dialogs: the run, its report's bytes (base64) and figures, or the fault.
EMSCRIPTEN_KEEPALIVE const char* fl_run(int number)
{
    return Answer([&] { return RunJson(number); });
}

// The lab's chart window as it is drawn now, every point with its read-out.
EMSCRIPTEN_KEEPALIVE const char* fl_charts(int number)
{
    return Answer([&] { return ChartWindowJson(LabOf(number).chartWindow()); });
}

// Lab 8's "Проверка" of cut-out `type`: the static-strength message.
EMSCRIPTEN_KEEPALIVE const char* fl_lab8_check(int type)
{
    return Answer([&] {
        auto& lab = static_cast<Lab8&>(LabOf(8));
        return Object().str("message", lab.StaticStrengthMessage(type)).done();
    });
}

// The batch runner with its arguments (separated by \x1F), in the module's current
// folder of its in-memory file system: its exit code and what it printed, standard
// output and error in one text in the order printed, as a terminal shows them.
EMSCRIPTEN_KEEPALIVE const char* fl_batch(const char* joinedArgs)
{
    return Answer([&] {
        std::ostringstream printed;
        const int code = RunBatch(Split(joinedArgs, '\x1f'), printed, printed);
        return Object().num("code", code).str("text", printed.str()).done();
    });
}

} // extern "C"
