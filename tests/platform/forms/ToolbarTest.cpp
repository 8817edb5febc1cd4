#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/Form.h"
#include "platform/runtime/RuntimeError.h"

namespace {

class ToolbarForm : public forms::Form {
public:
    ToolbarForm() : Form("ToolbarForm") {
        bar.SetImageList(&images);
        bar.SetAlign(forms::vbAlignTop);
        bar.AddButton("a", forms::tbrButtonGroup, 1);
        bar.AddButton("b", forms::tbrButtonGroup, 2);
        bar.AddButton("", forms::tbrSeparator);
        bar.AddButton("c", forms::tbrButtonGroup);
        bar.AddButton("check", forms::tbrCheck);
        bar.AddButton("plain", forms::tbrDefault, 0, "tip");
        bar.SetButtonValue(1, true);
        bar.ButtonClick = [this](int i) { clicks.push_back(i); };
    }
    forms::ImageList images{this, "images"};
    forms::Toolbar bar{this, "bar"};
    std::vector<int> clicks;
};

ToolbarForm& TheForm() { return forms::FormInstance<ToolbarForm>(); }

class ToolbarTest : public ::testing::Test {
protected:
    void SetUp() override { forms::ResetForms(); }
    void TearDown() override { forms::ResetForms(); }
};

TEST_F(ToolbarTest, ButtonsPressByTheirStyleAndReportTheirIndex) {
    ToolbarForm& f = TheForm();
    f.bar.RaiseButtonClick(2);
    EXPECT_FALSE(f.bar.Button(1).Value);  // one of its group at a time
    EXPECT_TRUE(f.bar.Button("b").Value);
    f.bar.RaiseButtonClick(4);            // a separator ends a group
    EXPECT_TRUE(f.bar.Button(2).Value);
    f.bar.RaiseButtonClick(5);
    EXPECT_TRUE(f.bar.Button("check").Value);
    f.bar.RaiseButtonClick(5);
    EXPECT_FALSE(f.bar.Button("check").Value);
    f.bar.RaiseButtonClick(3);            // separators run nothing
    f.bar.SetButtonEnabled(6, false);
    f.bar.RaiseButtonClick(6);
    EXPECT_EQ(f.clicks, (std::vector<int>{2, 4, 5, 5}));
    EXPECT_EQ(f.bar.IndexOfKey("plain"), 6);
    EXPECT_EQ(f.bar.Button(6).ToolTipText, "tip");
    try {
        (void)f.bar.Button(7);
        ADD_FAILURE();
    } catch (const rt::RuntimeError& e) {
        EXPECT_EQ(e.Number(), 35600);
    }
}

TEST_F(ToolbarTest, UnloadRestoresTheDesignButtonsAndTheImageListKeepsKeys) {
    ToolbarForm& f = TheForm();
    f.bar.SetButtonImage(1, 9);
    f.bar.RaiseButtonClick(2);
    QImage image(16, 16, QImage::Format_RGB32);
    EXPECT_EQ(f.images.Add(image, "first"), 1);
    EXPECT_EQ(f.images.IndexOfKey("first"), 1);
    EXPECT_THROW(f.images.SetImageSize(32, 32), rt::RuntimeError);
    forms::Unload(f);
    ToolbarForm& again = TheForm();
    EXPECT_EQ(again.bar.Button(1).Image, 1);
    EXPECT_TRUE(again.bar.Button(1).Value);
    EXPECT_EQ(again.images.Count(), 0);
}

}  // namespace
