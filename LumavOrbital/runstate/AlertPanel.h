#pragma once
// The part of the run panel the alert routines write: the log boxes, the Retry pause of an alert and
// the control panel's notice.
#include <string>

// The log boxes the alert routines write: the main window's two, and the orbit form's one used while
// only the porkchops are computed.
enum class LogBox { Main, Second, Orbit };

class AlertPanel {
public:
    virtual ~AlertPanel() = default;

    // ---- log boxes ----
    virtual const std::string& LogText(LogBox box) = 0;
    virtual void SetLogText(LogBox box, const std::string& text) = 0;
    // Puts the text at the top of the box, at the cost of the text whatever the box holds.
    virtual void PrependLogText(LogBox box, const std::string& text) = 0;
    virtual void ShowLogBox(LogBox box) = 0;
    // The main log box's tooltip, which says where its flushed text went.
    virtual void SetLogToolTip(const std::string& text) = 0;

    // ---- the Retry pause of an alert ----
    // Shows CONTINUE on the pause button and brings the main window forward, a little lower.
    virtual void BeginCorrectionPause() = 0;
    // Puts the main window back, behind the windows in which the data were corrected.
    virtual void EndCorrectionPause() = 0;

    // ---- the control panel's notice ----
    virtual void ShowNotice(const std::string& text, bool visible) = 0;
    virtual bool NoticeVisible() = 0;
    virtual void HideNotice() = 0;
};
