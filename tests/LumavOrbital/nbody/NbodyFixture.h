#pragma once
// Common set-up of the N-body tests: a fresh program, a recording panel for the Sun System boxes
// and status lines, the workbook folder of the fixtures, and the link's waits made instant.
#include <gtest/gtest.h>

#include <string>

#include "LumavOrbital/core/Xls.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "platform/spreadsheet/SpreadsheetLink.h"

class NbodyTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgram();
        InstallRunPanel(&panel);
        SetWorkbookFolders({std::string(LUMAV_FIXTURES) + "/nbody"});
        XlsWait = [](float, float) {};
    }
    void TearDown() override {
        InstallRunPanel(nullptr);
        SetWorkbookFolders({});
        ResetProgram();
    }
    // Ticks exactly the boxes listed (the Sun's box is cleared unless listed).
    void SelectBoxes(std::initializer_list<int> boxes) {
        for (double& b : panel.sunSystemBoxes) b = 0;
        for (int k : boxes) panel.sunSystemBoxes[k] = 1;
    }
    RecordingPanel panel;
};
