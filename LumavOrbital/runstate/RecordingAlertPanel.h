/*
 * Records what the model sends to the alert part of the panel: the log texts, which log boxes were
 * shown, the tooltip, a count of correction pauses and the last notice, so that tests can read
 * them back. Box sends Main and Second to their own strings and any other box to the orbit log,
 * and every log call goes through it.
 */
#pragma once
// The alert part of the recording panel: keeps the log boxes' texts and counts the pauses.
#include <string>

#include "LumavOrbital/runstate/AlertPanel.h"

class RecordingAlertPanel : public virtual AlertPanel {
public:
    std::string logMain, logSecond, logOrbit, logToolTip;
    bool logMainShown = false, logSecondShown = false, logOrbitShown = false;
    int correctionPauses = 0;
    std::string notice;
    bool noticeVisible = false;

    const std::string& LogText(LogBox box) override { return Box(box); }
    void SetLogText(LogBox box, const std::string& text) override { Box(box) = text; }
    // Inserts at position 0, so the newest text comes first: "b" with "a" prepended gives "ab".
    void PrependLogText(LogBox box, const std::string& text) override { Box(box).insert(0, text); }
    void ShowLogBox(LogBox box) override {
        (box == LogBox::Main ? logMainShown : box == LogBox::Second ? logSecondShown : logOrbitShown) = true;
    }
    void SetLogToolTip(const std::string& text) override { logToolTip = text; }
    void BeginCorrectionPause() override { ++correctionPauses; }
    // Only the starts of correction pauses are counted; an end records nothing.
    void EndCorrectionPause() override {}
    void ShowNotice(const std::string& text, bool visible) override {
        notice = text;
        noticeVisible = visible;
    }
    bool NoticeVisible() override { return noticeVisible; }
    void HideNotice() override { noticeVisible = false; }

private:
    std::string& Box(LogBox box) { return box == LogBox::Main ? logMain : box == LogBox::Second ? logSecond : logOrbit; }
};
