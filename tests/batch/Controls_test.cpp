// --controls, --template and docs/controls.md: the names a class table uses, as the
// program itself lists them.
#include "batch/Controls.h"
#include "labs/Lab.h"
#include "labs/LabRun.h"
#include "labs/LabTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using testing_support::ReadFile;
using testing_support::RunBatchProgram;
using testing_support::TempDir;
using testing_support::TestData;
using testing_support::WriteFile;

// Every control of both dialogs, in dialog order, with its label, its initial text
// and a combo box's items; the template's header names the same controls.
TEST(Controls, EveryLabListsEveryControlAndItsTemplateFeedsATable)
{
    for (const fatigue::LabEntry& entry : fatigue::LabTable()) {
        SCOPED_TRACE("lab " + std::to_string(entry.number));
        TempDir dir;
        const std::string lab = std::to_string(entry.number);
        std::string out, err;
        ASSERT_EQ(RunBatchProgram({lab, "--controls"}, &out, &err), 0) << err;
        EXPECT_EQ(err, "");
        std::vector<std::string> lines;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);

        const std::unique_ptr<fatigue::Lab> form = fatigue::CreateLab(entry.number);
        const fatigue::IdentityForm identity;
        // The order the listing and the template must keep: the identity dialog's controls first,
        // then the lab's. Pointers will do, as `identity` and `form` outlive the list.
        std::vector<const fatigue::Control*> controls;
        for (const fatigue::Control& c : identity.form().controls())
            controls.push_back(&c);
        for (const fatigue::Control& c : form->form().controls())
            controls.push_back(&c);
        size_t at = 1; // below the header line
        std::string header;
        for (const fatigue::Control* c : controls) {
            ASSERT_LT(at, lines.size());
            const std::string& line = lines[at++];
            // The name runs up to the line's first blank, and the label closes the line.
            EXPECT_EQ(line.substr(0, line.find(' ')), c->name);
            EXPECT_NE(line.find("\"" + c->text + "\""), std::string::npos) << line;
            EXPECT_EQ(line.substr(line.size() - c->label.size()), c->label) << line;
            for (size_t k = 0; k < c->items.size(); ++k) {
                ASSERT_LT(at, lines.size());
                // An item has a line of its own below its control, under the number that chooses
                // it in a table: "#0" is the first.
                EXPECT_NE(lines[at++].find("#" + std::to_string(k) + "  " + c->items[k]), std::string::npos);
            }
            header += (header.empty() ? "" : ",") + c->name;
        }
        // Nothing may be left over: a line for a control that neither dialog has would fail here.
        EXPECT_EQ(at, lines.size());

        ASSERT_EQ(RunBatchProgram({lab, "--template", "class.csv"}), 0);
        EXPECT_EQ(ReadFile("class.csv"), header + "\n");
        // A teacher fills in a row: the template is a class table as it stands.
        WriteFile("class.csv", ReadFile("class.csv") + "Иванов" + std::string(controls.size() - 1, ',') + "\n");
        // The added row fills just the first cell: n controls need n cells, which "Иванов" and n -
        // 1 commas give. A row with all its other cells empty must still run.
        EXPECT_EQ(RunBatchProgram({lab, "--table", "class.csv"}, &out, &err), 0) << err;
    }
}

TEST(Controls, HelpAndMisusedListings)
{
    TempDir dir;
    std::string out, err;
    EXPECT_EQ(RunBatchProgram({"--help"}, &out, &err), 0);
    EXPECT_EQ(out.rfind("использование: fatigue-labs-batch", 0), 0u) << out;
    EXPECT_NE(out.find("--controls"), std::string::npos);
    EXPECT_EQ(err, "");
    // A listing takes no inputs, the two listings do not go together, and the lab must exist. Each
    // misuse gives exit code 2 and leaves standard output empty, so that an error cannot be taken
    // for a listing.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"2", "--controls", "Edit1=3"},
                                               {"2", "--controls", "--template", "t.csv"},
                                               {testing_support::NoSuchLab(), "--controls"}}) {
        EXPECT_EQ(RunBatchProgram(args, &out, &err), 2) << args.back();
        EXPECT_EQ(out, "");
    }
    // The arguments are in order here and only the writing fails, as the folder does not exist:
    // hence 1 and not 2, with the path in the message.
    EXPECT_EQ(RunBatchProgram({"2", "--template", "missing/t.csv"}, &out, &err), 1);
    EXPECT_NE(err.find("missing/t.csv"), std::string::npos) << err;
}

// docs/controls.md is what the program lists; FATIGUE_UPDATE_GOLDEN=1 writes it.
TEST(Controls, TheControlsDocumentIsTheProgramsOwn)
{
    const std::string path = TestData("../docs/controls.md");
    const std::string document = fatigue::ControlsDocument();
    // Renewing the document comes before the comparison, which then reads back what was just
    // written. Without the variable the file is left alone, and a control added or renamed in the
    // program fails the test until the document follows.
    if (std::getenv("FATIGUE_UPDATE_GOLDEN"))
        WriteFile(path, document);
    EXPECT_EQ(ReadFile(path), document);
}
