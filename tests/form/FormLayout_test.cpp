// Where a form's labels stand: a label shared by two fields is placed with the first
// and names the second too; only a field right after the first can share it, and
// only between the two or above them.
#include "form/Form.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace fatigue;

TEST(FormLayout, SharedLabelNamesBothFieldsOfThePair)
{
    Real a = 0, b = 0, c = 0;
    Form form;
    form.addReal("Edit2", "Gо, МПа", a, "1");
    form.addReal("Edit3", "", b, "2");
    form.addReal("Edit4", "d, мм", c, "3");
    form.shareLabel("Edit2", "Edit3", LabelPlace::Between);
    EXPECT_EQ(form.at("Edit2").labelPlace, LabelPlace::Between);
    EXPECT_EQ(form.at("Edit3").labelPlace, LabelPlace::OfPair);
    EXPECT_EQ(form.at("Edit3").label, "Gо, МПа");
    EXPECT_EQ(form.at("Edit4").labelPlace, LabelPlace::Left); // the default

    // Not the next field, not a field at all, or a place no pair can have.
    EXPECT_THROW(form.shareLabel("Edit2", "Edit4", LabelPlace::AbovePair), std::invalid_argument);
    EXPECT_THROW(form.shareLabel("Edit4", "Edit5", LabelPlace::Between), std::invalid_argument);
    EXPECT_THROW(form.shareLabel("Edit3", "Edit4", LabelPlace::Left), std::invalid_argument);
    EXPECT_EQ(form.at("Edit4").labelPlace, LabelPlace::Left);
}
