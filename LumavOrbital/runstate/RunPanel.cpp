#include "LumavOrbital/runstate/RunPanel.h"

namespace {
RecordingPanel g_defaultPanel;
RunPanel* g_installed = nullptr;
}  // namespace

RunPanel& Panel() { return g_installed ? *g_installed : g_defaultPanel; }

void InstallRunPanel(RunPanel* panel) { g_installed = panel; }

RecordingPanel& DefaultPanel() { return g_defaultPanel; }

void ResetRunPanel() { g_defaultPanel = RecordingPanel{}; }
