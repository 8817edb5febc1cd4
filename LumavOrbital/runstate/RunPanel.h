#pragma once
// What a run shows, reads live and opens in the windows, named after what it means. The model calls
// these and knows no form; the main window implements them by setting its controls, so the event
// rules of the controls still run. With no window installed, a recording panel that starts with the
// controls' design values takes the calls.
//
// The run panel is the sum of small interfaces, one per part of the windows; a routine that needs one
// part may take that one. Each has its recording implementation in its own header.
#include "LumavOrbital/runstate/AlertPanel.h"
#include "LumavOrbital/runstate/OptionsPanel.h"
#include "LumavOrbital/runstate/OutputPanel.h"
#include "LumavOrbital/runstate/RecordingAlertPanel.h"
#include "LumavOrbital/runstate/RecordingOptionsPanel.h"
#include "LumavOrbital/runstate/RecordingOutputPanel.h"
#include "LumavOrbital/runstate/RecordingRunLoopPanel.h"
#include "LumavOrbital/runstate/RecordingStatusPanel.h"
#include "LumavOrbital/runstate/RecordingSunSystemPanel.h"
#include "LumavOrbital/runstate/RecordingThrustPanel.h"
#include "LumavOrbital/runstate/RecordingTransferPanel.h"
#include "LumavOrbital/runstate/RunLoopPanel.h"
#include "LumavOrbital/runstate/StatusPanel.h"
#include "LumavOrbital/runstate/SunSystemPanel.h"
#include "LumavOrbital/runstate/ThrustPanel.h"
#include "LumavOrbital/runstate/TransferPanel.h"

// The parts are virtual bases, so that the recording panel below takes each part's recording
// implementation as the one implementation of that part.
class RunPanel : public virtual AlertPanel,
                 public virtual StatusPanel,
                 public virtual OptionsPanel,
                 public virtual SunSystemPanel,
                 public virtual OutputPanel,
                 public virtual ThrustPanel,
                 public virtual TransferPanel,
                 public virtual RunLoopPanel {};

// Keeps what the model sends and answers with the controls' design values; tests set the options
// and read the texts.
class RecordingPanel : public RunPanel,
                       public RecordingAlertPanel,
                       public RecordingStatusPanel,
                       public RecordingOptionsPanel,
                       public RecordingSunSystemPanel,
                       public RecordingOutputPanel,
                       public RecordingThrustPanel,
                       public RecordingTransferPanel,
                       public RecordingRunLoopPanel {};

namespace run_panel_detail {
// Never null: the installed panel, or the module's recording panel.
extern RunPanel* ActivePanel;
}  // namespace run_panel_detail

// The panel the model talks to: the installed one, or the recording panel of the module. Inline: the
// step loops ask for it several times per step.
inline RunPanel& Panel() { return *run_panel_detail::ActivePanel; }
// Installs a panel (nullptr goes back to the module's recording panel); the caller keeps it alive.
void InstallRunPanel(RunPanel* panel);
// The module's own recording panel, back to its start values.
RecordingPanel& DefaultPanel();
void ResetRunPanel();

// Withdraws a pause asked while nothing ran (the Pause button stays reachable between runs, and an
// alert's Retry asks one outside any run): every job that honours the pause calls it at its start,
// so that the job does not stop at its first step and the button no longer claims a pause. While a
// loop waits for the button a run is going, and nothing changes.
void WithdrawPendingPause();
