#include "LumavOrbital/mainwindow/MainWindowPanel.h"

#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmPropuls.h"
#include "platform/forms/Controls.h"

namespace {

forms::TextBox& Box(LogBox box) {
    switch (box) {
        case LogBox::Second: return FrmDessin().Warning2;
        case LogBox::Orbit: return FrmEllipse().Warning;
        default: return FrmDessin().Warning;
    }
}

bool Ticked(const forms::CheckBox& box) { return box.Value() == forms::vbChecked; }

// A check box of the orbit form that the form's class does not name, looked up by its name.
bool OrbitFormBoxTicked(const char* name) {
    const auto* box = dynamic_cast<const forms::CheckBox*>(FrmEllipse().FindControl(name));
    return box != nullptr && box->Value() == forms::vbChecked;
}

}  // namespace

std::string MainWindowPanel::LogText(LogBox box) { return Box(box).Text(); }
void MainWindowPanel::SetLogText(LogBox box, const std::string& text) { Box(box).SetText(text); }
void MainWindowPanel::ShowLogBox(LogBox box) { Box(box).SetVisible(true); }
void MainWindowPanel::SetLogToolTip(const std::string& text) { FrmDessin().Warning.SetToolTipText(text); }

void MainWindowPanel::BeginCorrectionPause() {
    FrmDessinForm& main = FrmDessin();
    main.Commande7.SetVisible(true);
    main.Commande7.SetCaption("CONTINUE");
    main.ZOrder(0);
    topBeforePause_ = main.Top();
    main.SetTop(topBeforePause_ + 300);
}

void MainWindowPanel::EndCorrectionPause() {
    FrmDessin().SetTop(topBeforePause_);
    FrmDessin().ZOrder(1);
}

void MainWindowPanel::ShowNotice(const std::string& text, bool visible) {
    FrmControlForm& panel = FrmControl();
    panel.Text5.SetText(text);
    panel.Text5.ZOrder(0);
    if (visible) panel.Text5.SetVisible(true);
}
bool MainWindowPanel::NoticeVisible() { return FrmControl().Text5.Visible(); }
void MainWindowPanel::HideNotice() { FrmControl().Text5.SetVisible(false); }

void MainWindowPanel::ShowStepStatus(const std::string& text) { FrmDessin().Texte5.SetText(text); }
std::string MainWindowPanel::ForceStatus() { return FrmDessin().Text4.Text(); }
void MainWindowPanel::SetForceStatus(const std::string& text) { FrmDessin().Text4.SetText(text); }
void MainWindowPanel::ShowRunActivity(const std::string& text) { FrmDessin().Text2.SetText(text); }
void MainWindowPanel::ShowRunSpan(const std::string& text) { FrmDessin().Text3.SetText(text); }
void MainWindowPanel::ShowRunTime(const std::string& text) { FrmDessin().Text1.SetText(text); }
void MainWindowPanel::ShowPorkchopProgress(const std::string& text) { FrmEllipse().Text13.SetText(text); }
std::string MainWindowPanel::PorkchopProgress() { return FrmEllipse().Text13.Text(); }
void MainWindowPanel::AppendPorkchopLog(const std::string& text) {
    FrmEllipse().Text24.SetText(FrmEllipse().Text24.Text() + text);
}

bool MainWindowPanel::RotatingEarthFrame() { return Ticked(FrmControl().Check1); }
bool MainWindowPanel::SlowMode() { return Ticked(FrmControl().Check5); }
void MainWindowPanel::SetSlowMode(bool on) { FrmControl().Check5.SetValue(on ? forms::vbChecked : forms::vbUnchecked); }
bool MainWindowPanel::InfluenceRays() { return Ticked(FrmControl().Check6); }
bool MainWindowPanel::SunEarthFrame() { return Ticked(FrmControl().Check17); }
bool MainWindowPanel::AllStepsResults() { return Ticked(FrmControl().Check19); }
std::string MainWindowPanel::ResultsModulo() { return FrmControl().Text6.Text(); }
std::string MainWindowPanel::BodyOrbitCoefficient() { return FrmControl().Text2.Tag(); }
std::string MainWindowPanel::TimeRayInterval() { return FrmControl().Text3.Tag(); }

bool MainWindowPanel::HyperbolaMode() { return OrbitFormBoxTicked("Coche1"); }
bool MainWindowPanel::LargeViewForOtherBodies() { return OrbitFormBoxTicked("Check9"); }

OrbitEditorFields MainWindowPanel::InitialOrbitFields() {
    FrmEllipseForm& f = FrmEllipse();
    return {f.Text1.Text(), f.Text2.Text(), f.Text3.Text(), f.Text4.Text(),
            f.Text5.Text(), f.Text6.Text(), f.Text8.Text()};
}

std::string MainWindowPanel::InclinationForcingFactor() { return FrmEllipse().Text29.Text(); }

std::string MainWindowPanel::ReceiveSpreadsheetText(const std::string& text) {
    FrmDessinForm& main = FrmDessin();
    main.Texte1.SetText(text);
    main.Texte1.SetVisible(true);
    main.Et1.SetVisible(true);
    return main.Texte1.Text();
}

void InstallMainWindowPanel() {
    static MainWindowPanel panel;
    InstallRunPanel(&panel);
}

VariableThrustBoxes MainWindowPanel::VariableThrustTexts() { return frmPropuls().Coefficients(); }

void MainWindowPanel::ShowAdjustBetaBox(bool visible) {
    if (auto* box = FrmDessin().FindControl("Text9")) box->SetVisible(visible);
}
