/*
 * Resets the program's modules and starts them again. ResetProgramData first resets the forms and
 * the runtime, then returns each listed module's state to its start values, grouped by folder.
 * StartProgramModules then installs the alerts, the main-window run panel, the callbacks handed to
 * the drawing and result-row code, the about and manual forms, and the table of the run's result
 * files. ResetProgram runs the two in that order, so every install is made on freshly reset state.
 * RegisterDrawingLibrary registers the drawing library's server and tells the user only when
 * registration reports that the settings folder cannot be written.
 */
#include "LumavOrbital/engine/PropagationPhase.h"
#include "LumavOrbital/engine/ArcPlanner.h"
#include "LumavOrbital/engine/GeoAltitudeSolver.h"
#include "LumavOrbital/engine/MoonApproachMonitor.h"
#include "LumavOrbital/engine/SpiralRun.h"
#include "LumavOrbital/mainwindow/RunAdvanced.h"
#include "LumavOrbital/engine/RunDriver.h"
#include "LumavOrbital/engine/RunLoop.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"

#include "LumavOrbital/core/AlertRoutines.h"
#include "LumavOrbital/core/AngleContinu.h"
#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/core/Kepler.h"
#include "LumavOrbital/core/OrbitElements.h"
#include "LumavOrbital/core/PolarStates.h"
#include "LumavOrbital/core/ResultFileFailures.h"
#include "LumavOrbital/core/WarningLog.h"
#include "LumavOrbital/core/Xls.h"
#include "LumavOrbital/core/VariableThrust.h"
#include "LumavOrbital/database/RecordStore.h"
#include "LumavOrbital/dynamics/Atmosphere.h"
#include "LumavOrbital/dynamics/BodyDrawing.h"
#include "LumavOrbital/dynamics/ClosestApproach.h"
#include "LumavOrbital/dynamics/SiderealTime.h"
#include "LumavOrbital/dynamics/EquationsOfMotion.h"
#include "LumavOrbital/dynamics/Lagrange.h"
#include "LumavOrbital/dynamics/NbodySteps.h"
#include "LumavOrbital/dynamics/PointTextWriter.h"
#include "LumavOrbital/dynamics/RungeOrder.h"
#include "LumavOrbital/dynamics/SelectedBodies.h"
#include "LumavOrbital/dynamics/ThirdBody.h"
#include "LumavOrbital/dynamics/ThrustForce.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/MainWindowCommands.h"
#include "LumavOrbital/mainwindow/MainWindowPanel.h"
#include "LumavOrbital/mainwindow/ParameterGraphs.h"
#include "LumavOrbital/nbody/ConservedSums.h"
#include "LumavOrbital/nbody/MercuryRun.h"
#include "LumavOrbital/nbody/NbodyEquations.h"
#include "LumavOrbital/mainwindow/FrmManuel.h"
#include "LumavOrbital/mainwindow/PostComputation.h"
#include "LumavOrbital/nbody/SunSystemBodies.h"
#include "LumavOrbital/nbody/SunSystemComparison.h"
#include "LumavOrbital/nbody/SunSystemDrawing.h"
#include "LumavOrbital/nbody/SunSystemDriver.h"
#include "LumavOrbital/nbody/SunSystemRun.h"
#include "LumavOrbital/output/EccentricityMonitor.h"
#include "LumavOrbital/output/PointRecords.h"
#include "LumavOrbital/output/PointTextFiles.h"
#include "LumavOrbital/output/ResultRows.h"
#include "LumavOrbital/output/RunFiles.h"
#include "LumavOrbital/runstate/AdvancedData.h"
#include "LumavOrbital/runstate/DrawingModes.h"
#include "LumavOrbital/runstate/OptionFlags.h"
#include "LumavOrbital/runstate/JobGuard.h"
#include "LumavOrbital/runstate/OrbitSettings.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "LumavOrbital/runstate/ProgramSettings.h"
#include "LumavOrbital/runstate/RunValues.h"
#include "LumavOrbital/runstate/RunCapture.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/runstate/RunPanel.h"
#include "LumavOrbital/runstate/RunState.h"
#include "LumavOrbital/runstate/ThrustState.h"
#include "LumavOrbital/runstate/VehicleState.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "LumavOrbital/transfer/Porkchop.h"
#include "LumavOrbital/settings/PorkchopPlanner.h"
#include "platform/classserver/ClassServer.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/forms/Form.h"
#include "platform/runtime/Runtime.h"
#include "platform/settings/Settings.h"
#include "shared/BodyStates.h"
#include "shared/BodyTable.h"
#include "shared/LocaleNumbers.h"
#include "shared/PlanetTheory.h"
#include "shared/Rotations.h"
#include "shared/SettingsSaves.h"
#include "LumavOrbital/postrun/Constellation.h"
#include "LumavOrbital/postrun/ConstellationDrawing.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/postrun/PostView.h"

// A module with state of its own needs its reset called here; otherwise a second ResetProgram
// leaves that module holding values from before.
void ResetProgramData() {
    forms::ResetForms();
    rt::ResetRuntime();
    ResetFailureReported();
    // shared
    ResetBodyStates();
    ResetBodyTable();
    ResetLocaleNumbers();
    ResetPlanetTheory();
    ResetRotations();
    ResetSettingsSaves();
    // runstate
    ResetAdvancedData();
    ResetDrawingModes();
    ResetCrossingDetect();
    ResetProgramGlobals();
    ResetRunDrawing();
    // The run panel is reset here, and StartProgramModules installs the main-window panel again
    // afterwards.
    ResetRunPanel();
    ResetRunState();
    ResetJobGuard();
    ResetRunCapture();
    ResetVehicleState();
    ResetProgramSettings();
    ResetRunValues();
    ResetThrustState();
    ResetOrbitSettings();
    // database
    ResetRecordStore();
    // core
    ResetAngleSeries();
    ResetDrawWrappers();
    ResetKepler();
    ResetOrbitElements();
    ResetPolarStates();
    ResetWarningLog();
    EndRunAlerts();
    ResetXlsModule();
    // output
    ResetPointRecords();
    ResetResultRows();
    ResetEccentricityMonitor();
    // dynamics
    ResetAtmosphere();
    ResetBodyDrawing();
    ResetClosestApproach();
    ResetEquationsOfMotion();
    ResetSiderealTime();
    ResetLagrange();
    ResetPointTextWriter();
    ResetNbodySteps();
    ResetRungeOrder();
    ResetSelectedBodies();
    ResetThirdBody();
    ResetThrustForce();
    // transfer
    ResetPorkchop();
    ResetPorkchopPlanner();
    ResetPickedTransfer();
    // nbody
    ResetSunSystemBodies();
    ResetNbodyEquations();
    ResetConservedSums();
    // configuration forms' model data
    ResetVariableThrust();
    ResetSunSystemRun();
    ResetSunSystemComparison();
    ResetSunSystemDrawing();
    ResetSunSystemDriver();
    ResetMercuryRun();
    ResetRunFiles();
    ResetPropagationPhase();
    ResetArcPlanner();
    ResetRunLoop();
    ResetRunDriver();
    ResetGeoAltitudeSolver();
    ResetMoonApproachMonitor();
    ResetSpiralRun();
    ResetConstellations();
    ResetConstellationDrawing();
    ResetViewerLaunch();
    ResetPostView();
    ResetMainWindow();
    ResetRunAdvanced();
    // Sets PlotSize2D back to 110, the value that ParameterGraphs.cpp starts it with.
    ResetParameterGraphs();
    ResetManualForm();
    // Sets PostViewMaxDistance back to 0, its start value in PostComputation.cpp.
    ResetPostComputation();
}

// Hands each module the functions it calls back into; these functions are passed over here, not
// run. It must follow ResetProgramData, whose resets include the run panel's.
void StartProgramModules() {
    InstallProgramAlerts();
    InstallMainWindowPanel();
    // WritePointTextLines becomes the point text writer's function, and PlotRungeLumavx is given
    // to the propagation phase.
    InstallPointTextWriter(WritePointTextLines);
    InstallPropagationPhase(PlotRungeLumavx);
    // PlotParameterGraphs, which redraws every ticked 2D plot box of the control panel from the
    // rows gathered so far, is given to the result rows together with SolveAltitudeGEO.
    InstallResultRowHooks(SolveAltitudeGEO, PlotParameterGraphs);
    InstallRowInputSettler(SettleGroundTrack);
    InstallProgramAbout();
    InstallManualForm();
    // The run's result files, in the order a run's end closes them.
    InstallResultFiles({{PolarTextFileNumber, &PolarFilePath},
                        {ResultTableFileNumber, &ResTmpPath},
                        {PointFileNumber, &PointFilePath},
                        {ReportFileNumber, &ResultsDocPath},
                        {CartTxvFileNumber, &CartTxvPath},
                        {ApogeeTableFileNumber, &ResTmpApogeePath},
                        {EccFileNumber, &EccFilePath}});
}

// The order matters: StartProgramModules comes second, so its installs follow the resets instead
// of coming before them.
void ResetProgram() {
    ResetProgramData();
    StartProgramModules();
}

// Only a result of kSELFREG_E_CLASS leads to a message; every other result from
// RegisterServerLibrary returns without one.
void RegisterDrawingLibrary(const std::string& libraryPath) {
    if (classserver::RegisterServerLibrary(libraryPath) != classserver::kSELFREG_E_CLASS) return;
    // A single OK button with an information icon. The text names the settings folder and says the
    // library still serves this session, but settings changed now are lost when the program ends.
    MsgBox("The settings folder " + SettingsFolder() +
               " cannot be written. The drawing library serves this session all the same, but the settings "
               "changed now are lost when the program ends.",
           vbOKOnly + vbInformation, "Settings not saved");
}
