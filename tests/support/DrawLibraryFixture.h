#pragma once
// Start-of-library state for tests of the drawing library: forms, runtime and every library module
// reset, the library's alerts installed, the end of the program recorded instead of performed, and
// the pen strokes that reach either device collected.
#include <gtest/gtest.h>

#include <vector>

#include "aDll/api/FrmOptions.h"
#include "aDll/api/ImageWindows.h"
#include "aDll/api/LibraryStart.h"
#include "aDll/plot2d/Pen.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"

class DrawLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        forms::ResetForms();
        rt::ResetRuntime();
        ResetDrawLibrary();
        forms::SetEndHandler([this](int code) { endCodes.push_back(code); });
        PenStrokeObserver = [this](const PenStroke& s) { strokes.push_back(s); };
        // The user validates the View form whenever a set-up shows it.
        forms::SetModalHandler([this](forms::Form& f) {
            ++viewFormShown;
            if (auto* v = dynamic_cast<FrmOptionsForm*>(&f)) v->Commande3.RaiseClick();
        });
    }
    void TearDown() override {
        forms::SetModalHandler(nullptr);
        forms::ResetForms();
        rt::ResetRuntime();
        ResetDrawLibrary();
    }
    std::vector<PenStroke> PictureStrokes() const {
        std::vector<PenStroke> out;
        for (const auto& s : strokes)
            if (!s.printer) out.push_back(s);
        return out;
    }

    int viewFormShown = 0;
    std::vector<int> endCodes;
    std::vector<PenStroke> strokes;
};
