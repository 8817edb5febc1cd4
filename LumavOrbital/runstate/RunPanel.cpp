#include "LumavOrbital/runstate/RunPanel.h"

#include "LumavOrbital/runstate/RunState.h"

namespace {
RecordingPanel g_defaultPanel;
}  // namespace

// An address constant: set before any dynamic initialisation asks for the panel.
RunPanel* run_panel_detail::ActivePanel = &g_defaultPanel;

void InstallRunPanel(RunPanel* panel) { run_panel_detail::ActivePanel = panel != nullptr ? panel : &g_defaultPanel; }

RecordingPanel& DefaultPanel() { return g_defaultPanel; }

void ResetRunPanel() { g_defaultPanel = RecordingPanel{}; }

void WithdrawPendingPause() {
    if (PauseButtonWaits > 0) return;
    if (Arretrunge == StopCode::Pause) Arretrunge = StopCode::Run;
    Panel().ShowPauseReady();
}
