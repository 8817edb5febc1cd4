// The program as an analyst meets it, driven through its own handlers and the view offscreen on a
// 1600 x 1000 screen: start, Open Data, each sample case, a short run to its end dialog, the Sun
// System panel by mouse-over, a constellation preset run to its end, About and Help, and last the
// porkchop planner with a map and a pick. After each step every shown window must lie on the
// screen, every shown control inside its container with its text whole, and no two shown controls
// of one container may overlap unless they are panels that replace one another. A picture of the screen at each step goes to <build>/screenshots/workflow/.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "LumavOrbital/core/DrawWrappers.h"
#include "LumavOrbital/database/DataDirectory.h"
#include "LumavOrbital/database/OrbitRecord.h"
#include "LumavOrbital/mainwindow/FrmControl.h"
#include "LumavOrbital/mainwindow/FrmCriter.h"
#include "LumavOrbital/mainwindow/FrmDessin.h"
#include "LumavOrbital/mainwindow/FrmHelp.h"
#include "LumavOrbital/mainwindow/ProgramStart.h"
#include "LumavOrbital/postrun/ViewerLaunch.h"
#include "LumavOrbital/runstate/RunDrawing.h"
#include "LumavOrbital/settings/FrmEllipse.h"
#include "LumavOrbital/settings/FrmListeMa.h"
#include "LumavOrbital/settings/FrmPorkchop.h"
#include "LumavOrbital/transfer/PickedTransfer.h"
#include "LumavOrbital/settings/SettingsDirs.h"
#include "aDll/api/clsLumavDraw.h"
#include "platform/classserver/ClassServer.h"
#include "platform/forms/Form.h"
#include "platform/forms/System.h"
#include "platform/runtime/Files.h"
#include "platform/settings/Settings.h"
#include "platform/view/QtView.h"
#include "shared/FrmAbout.h"
#include "tests/platform/view/LayoutCheck.h"
#include "tests/platform/view/LibraryFolderKept.h"
#include "tests/platform/view/ViewDriving.h"
#include "tests/support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;
using viewdriving::PumpUntil;
using forms::Control;

const QRect kScreen(0, 0, 1600, 1000);
// The frame a window manager draws around a window: the offscreen windows have none.
const QMargins kFrame(4, 27, 4, 4);
// Its title bar: the usual small bold face, and room for the window's icon and three buttons.
QFont TitleFont() { return QFont("Sans", 9, QFont::Bold); }
constexpr int kTitleBarButtons = 4 * 18 + 12;

// Panels of one container that replace one another, or lie one over the other by design and come to
// the front when the pointer reaches them (the drawing window's log, when the screen has no room
// beside the pictures, over the last of them; never over the main one, which the log step checks).
bool ReplaceOneAnother(const Control& a, const Control& b) {
    static const std::set<std::pair<std::string, std::string>> panels = {
        {"txtRES", "Warning"}, {"txtRES", "Cadre3"}, {"txtRES", "Cadre4"}, {"Cadre3", "Cadre4"},
        {"txtRES", "TextRes2"}, {"Warning", "TextRes2"}, {"Frame2", "Frame3"}, {"Frame2", "Text5"},
        {"Frame3", "Text5"}, {"Warning", "img"}, {"Warning", "Text2"}};
    // The orbit form's full porkchop log is shown over the whole form.
    if (a.Parent().Name() == "FrmEllipse" && (a.Name() == "Text24" || b.Name() == "Text24")) return true;
    return a.Parent().Name() == b.Parent().Name() &&
           (panels.count({a.Name(), b.Name()}) > 0 || panels.count({b.Name(), a.Name()}) > 0);
}

void Settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// The pointer moving over a widget, as the window system delivers it: no button held.
void Hover(QWidget* w) {
    ASSERT_NE(w, nullptr);
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

// A window of the program or of the drawing library the program loaded, on the screen.
bool Shown(const std::string& name) {
    for (forms::Form* f : forms::LoadedForms())
        if (f->Name() == name && f->Visible()) return true;
    return false;
}

// A click of the left button, as the window system delivers it.
void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    const QPointF at(8, w->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

// A double click of the left button: the press and release of the first click, then the second.
void DoubleClick(QWidget* w) {
    Click(w);
    ASSERT_NE(w, nullptr);
    const QPointF at(8, w->height() / 2.0);
    QMouseEvent twice(QEvent::MouseButtonDblClick, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &twice);
    QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &up);
}

class WorkflowViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = fs::current_path();
        root_ = viewdriving::ProgramFolderWithSampleDatabase("lumav-workflow");
        ASSERT_FALSE(root_.empty());
        libraryFolder_.emplace();
        ResetProgram();
        forms::App.SetTitle("LumavOrbital");  // as the program names itself at its start
        forms::SetEndHandler([this](int code) { endCode_ = code; });
        ViewerProgramPath = "/bin/true";  // the run hands its file to a viewer that does nothing
        // The sample database, and the drawing library the program loads through the class server.
        const fs::path data = root_ / "data";
        SaveSetting(SettingsAppName(), SettingsDirsSection, "DataSetDirectory", data.string());
        SaveSetting(SettingsAppName(), SettingsDirsSection, "LastCase", "1");
#ifdef LUMAV_DRAW_LIBRARY
        classserver::RegisterServerLibrary(LUMAV_DRAW_LIBRARY);
#endif
        folder_ = QStringLiteral(LUMAV_BINARY_DIR "/screenshots/workflow");
        QDir(folder_).removeRecursively();
        steps_ = 0;
        ASSERT_TRUE(QDir().mkpath(folder_));
    }
    void TearDown() override {
        forms::SetModalHandler(nullptr);
        rt::CloseAll();
        ResetProgram();
        DrawingEngine.reset();
        QApplication::processEvents();
        DeleteSetting(SettingsAppName(), SettingsDirsSection);
        libraryFolder_.reset();
        fs::current_path(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    QWidget* WidgetOf(Control& c) const { return view_.WidgetOf(c); }
    void Press(forms::CommandButton& b) { viewdriving::Press(view_, b); }
    void Choose(forms::Menu& m) { viewdriving::Choose(view_, m); }

    // Every shown window checked, and the screen pictured. The panels the step is about must be
    // seen whole: no other window over them, nothing of their own window on them; in the pictures
    // it names no text may be printed over another.
    void Step(const std::string& name, std::initializer_list<Control*> panels = {},
              const std::vector<forms::PictureBox*>& pictures = {}) {
        SCOPED_TRACE("step " + name);
        Settle();
        QImage screen(kScreen.size(), QImage::Format_RGB32);
        screen.fill(QColor(58, 110, 165));
        QPainter painter(&screen);
        for (forms::Form* form : forms::LoadedForms()) {
            QWidget* window = view_.WindowOf(*form);
            if (!window || !window->isVisible()) continue;
            std::vector<std::string> faults;
            const QRect framed = window->geometry().marginsAdded(kFrame);
            if (!kScreen.contains(framed))
                faults.push_back(form->Name() + ": the window (" + std::to_string(framed.width()) + " x " +
                                 std::to_string(framed.height()) + " at " + std::to_string(framed.left()) + ", " +
                                 std::to_string(framed.top()) + ", frame included) is not on the screen");
            const int titleNeeds = QFontMetrics(TitleFont()).horizontalAdvance(window->windowTitle()) + kTitleBarButtons;
            if (titleNeeds > framed.width())
                faults.push_back(form->Name() + ": the title needs " + std::to_string(titleNeeds) + " px, the window is " +
                                 std::to_string(framed.width()) + " px wide");
            const QImage picture = window->grab().toImage();
            const auto layout = layoutcheck::LayoutFaults(view_, *form, &ReplaceOneAnother, true);
            faults.insert(faults.end(), layout.begin(), layout.end());
            // The drawing window shows its pictures whole, without scrolling.
            if (form->Name() == "frmGraphes") {
                const auto cut = layoutcheck::PicturesCutOff(view_, *form);
                faults.insert(faults.end(), cut.begin(), cut.end());
            }
            EXPECT_TRUE(faults.empty()) << "step " << name << ":" << layoutcheck::Lines(faults);
            // The window as a window manager would frame it, for the person looking at the pictures.
            painter.fillRect(framed, QColor(212, 208, 200));
            painter.fillRect(QRect(framed.left(), framed.top(), framed.width(), kFrame.top() - 2), QColor(10, 36, 106));
            painter.setPen(Qt::white);
            painter.setFont(TitleFont());
            painter.drawText(QRect(framed.left() + 6, framed.top(), framed.width() - 12, kFrame.top() - 2),
                             Qt::AlignVCenter | Qt::AlignLeft, window->windowTitle());
            painter.drawImage(window->geometry().topLeft(), picture);
        }
        painter.end();
        for (Control* panel : panels) {
            const auto covered = layoutcheck::PanelCovered(view_, *panel, kFrame);
            EXPECT_TRUE(covered.empty()) << "step " << name << ":" << layoutcheck::Lines(covered);
        }
        for (forms::PictureBox* picture : pictures) {
            const auto overprinted = layoutcheck::TextOverText(*picture);
            EXPECT_TRUE(overprinted.empty()) << "step " << name << ":" << layoutcheck::Lines(overprinted);
        }
        EXPECT_TRUE(screen.save(folder_ + "/" + QString::number(++steps_).rightJustified(2, '0') + "-" +
                                QString::fromStdString(name) + ".png"));
    }

    // The shown picture boxes of a loaded form.
    static std::vector<forms::PictureBox*> ShownPictures(const std::string& formName) {
        std::vector<forms::PictureBox*> pictures;
        for (forms::Form* f : forms::LoadedForms())
            if (f->Name() == formName && f->Visible())
                for (Control* c : f->Controls())
                    if (c->GetKind() == forms::Kind::PictureBox && c->Visible())
                        pictures.push_back(static_cast<forms::PictureBox*>(c));
        return pictures;
    }

    void AnalystsSession();

    view::QtView view_;
    fs::path root_, previous_;
    std::optional<LibraryFolderKept> libraryFolder_;
    QString folder_;
    int steps_ = 0;
    std::optional<int> endCode_;
};

// The whole session, step by step; a pass in a program that already went through one must meet the
// same checks, as the drawing library keeps its module data and windows for the whole process.
void WorkflowViewTest::AnalystsSession() {
    ScriptedDialogs dialogs;
    FrmDessinForm& main = FrmDessin();
    main.Show();
    Step("start");

    Press(main.Commande12);
    ASSERT_TRUE(PumpUntil([] { return FrmListeMa().Visible(); }, 5));
    Step("open-data");

    FrmListeMaForm& browser = FrmListeMa();
    for (int record = 1; record <= browser.DéfilementH1.Max(); ++record) {
        browser.DéfilementH1.SetValue(record);
        Step("case-" + std::to_string(record));
    }

    // "Details": the pointer ticks it on its way, and the click that follows keeps it ticked.
    Hover(WidgetOf(browser.Check3));
    EXPECT_EQ(browser.Check3.Value(), forms::vbChecked);
    Click(WidgetOf(browser.Check3));
    EXPECT_EQ(browser.Check3.Value(), forms::vbChecked) << "the first click on Details was lost";
    Step("details");
    Click(WidgetOf(browser.Check3));
    EXPECT_EQ(browser.Check3.Value(), forms::vbUnchecked);
    // "Advanced features": the listing of every case of the database.
    Click(WidgetOf(browser.Check2));
    for (int record = 1; record <= browser.DéfilementH1.Max(); ++record)  // each row begins with its number
        EXPECT_NE(browser.Texte14.Text().find("\n" + std::string(9, ' ') + std::to_string(record) + "\t"),
                  std::string::npos)
            << browser.Texte14.Text();
    Step("database-listing");
    Click(WidgetOf(browser.Check2));

    // The Sun System panel, by the pointer alone.
    Choose(main.mnuSun_System);
    Hover(WidgetOf(main.Commande10));
    EXPECT_TRUE(main.Cadre3.Visible());
    EXPECT_TRUE(FrmControl().Visible() && FrmControl().Frame3.Visible());
    EXPECT_NE(main.Texte7.Text(), "0");
    Step("sun-system-panel", {&main.Cadre3, &FrmControl().Frame3});

    // A constellation preset, chosen by the pointer.
    Choose(main.mnuConstellationsSub);
    Hover(WidgetOf(main.Commande4));
    EXPECT_TRUE(main.Cadre4.Visible());
    EXPECT_FALSE(main.Cadre3.Visible());
    Hover(WidgetOf(main.Option1(6)));
    EXPECT_TRUE(main.Option1(6).Value());
    Step("constellation-preset", {&main.Cadre4});

    // The preset run to its end: the show narrows the main window, which comes back to its width.
    const int mainWidth = view_.WindowOf(main)->width();
    DoubleClick(WidgetOf(main.Option1(6)));
    Settle();
    EXPECT_EQ(view_.WindowOf(main)->width(), mainWidth) << "the main window kept the show's width";
    EXPECT_TRUE(Shown("frmGraphes")) << "no drawing of the constellation";
    Step("constellation-run", {}, ShownPictures("frmGraphes"));

    // The cubic view of the constellation, from the drawing window's toolbar: the 3D view with its
    // projections on the three planes, all inside the picture.
    forms::Form* drawing = nullptr;
    for (forms::Form* f : forms::LoadedForms())
        if (f->Name() == "frmGraphes") drawing = f;
    ASSERT_NE(drawing, nullptr);
    // The toolbar's buttons are made again whenever the toolbar changes: the button is found afresh
    // for each press, as the pointer finds the one on the screen.
    const auto cubicButton = [&]() -> QToolButton* {
        for (QToolButton* b : WidgetOf(*drawing->FindControl("Toolbar1"))->findChildren<QToolButton*>())
            if (b->isVisible() && b->toolTip().startsWith("Cubic view")) return b;
        return nullptr;
    };
    ASSERT_NE(cubicButton(), nullptr);
    cubicButton()->click();
    Settle();
    Step("cubic-view", {}, ShownPictures("frmGraphes"));
    ASSERT_NE(cubicButton(), nullptr);
    cubicButton()->click();  // back to the plain view
    Settle();
    // A zoom: the left button drawn across a part of the picture, then the cubic view of it.
    {
        Control* picture = nullptr;
        for (Control* c : drawing->Controls())
            if (c->Name() == "img" && c->Visible() && !picture) picture = c;
        ASSERT_NE(picture, nullptr);
        QWidget* w = WidgetOf(*picture);
        const QPointF from(w->width() / 3.0, w->height() / 3.0), to(w->width() / 2.0, w->height() / 2.0);
        QMouseEvent down(QEvent::MouseButtonPress, from, w->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QMouseEvent drag(QEvent::MouseMove, to, w->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drag);
        QMouseEvent up(QEvent::MouseButtonRelease, to, w->mapToGlobal(to), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &up);
        Settle();
        Step("zoom", {}, ShownPictures("frmGraphes"));
        ASSERT_NE(cubicButton(), nullptr);
        cubicButton()->click();
        Settle();
        Step("cubic-view-of-the-zoom", {}, ShownPictures("frmGraphes"));
        ASSERT_NE(cubicButton(), nullptr);
        cubicButton()->click();
        Settle();
    }
    // The library's log, from its Help menu, at a readable size.
    auto& verbose = static_cast<forms::Menu&>(*drawing->FindControl("mnuHverbose"));
    Choose(verbose);
    QWidget* log = WidgetOf(*drawing->FindControl("Warning"));
    ASSERT_TRUE(log && log->isVisible());
    EXPECT_GE(log->font().pointSizeF(), 8) << "the log box's text";
    // Beside the drawing, not over it.
    std::vector<Control*> pictures;
    for (Control* c : drawing->Controls())
        if (c->Name() == "img" && c->Visible()) pictures.push_back(c);
    ASSERT_FALSE(pictures.empty());
    Step("drawing-log", {pictures.front()}, ShownPictures("frmGraphes"));
    Choose(verbose);

    Choose(main.mnuAPROPOS);
    ASSERT_TRUE(frmAbout().Visible());
    Step("about");
    Press(frmAbout().cmdAbout);
    Choose(main.mnuaidetout);
    ASSERT_TRUE(frmHelp().Visible());
    Step("help");
    Hover(WidgetOf(frmHelp().Image1));
    EXPECT_FALSE(frmHelp().Visible());
    Step("help-closed");

    // A short case run to its end: the coast of one period, started from the browser. The analyst
    // answers the windows that wait for him as they come up.
    bool ended = false, answering = false;
    QTimer analyst;
    QObject::connect(&analyst, &QTimer::timeout, [&] {
        if (answering) return;
        answering = true;
        for (forms::Form* f : forms::LoadedForms()) {
            if (!f->Shown()) continue;
            if (f->Name() == "frmCriter" && !ended) {
                Step("run-end-dialog");
                ended = true;
                Press(static_cast<FrmCriterForm&>(*f).cmdYes);
                break;
            }
            if (forms::Control* ok = f->FindControl("Commande3"); f->Name() == "FrmOptions" && f->Modal() && ok) {
                Step("view-form");
                Press(static_cast<forms::CommandButton&>(*ok));
                break;
            }
        }
        answering = false;
    });
    analyst.start(20);
    browser.DéfilementH1.SetValue(3);
    Press(browser.Command1);
    ASSERT_TRUE(PumpUntil([&] { return ended && main.Commande9.Visible(); }, 300)) << "the run did not reach its end";
    EXPECT_FALSE(main.Commande7.Visible() || main.Command9.Visible()) << "Pause and Stop stay after the run";
    Step("after-run", {}, ShownPictures("frmGraphes"));
    analyst.stop();
    // The main view is drawn with the lowest radius the case asks for, not with one a drawing made
    // before it (the constellation's) left in the library.
    EXPECT_EQ(WindowViewSettings[0].RayonMini, DEL.VisuRadii[2]) << "the coast drawn with another case's lowest radius";

    // Options > Porkchops: the program becomes the planner. The analyst ticks the Earth and then
    // Mars, which computes the go leg's maps, and presses the left button in the first map.
    Choose(main.mnuSun_Porkchops);
    FrmPorkchopForm& planner = FrmPorkchop();
    ASSERT_TRUE(PumpUntil([&] { return planner.Visible(); }, 5));
    Step("porkchop-planner");
    Click(WidgetOf(planner.Option2(10)));
    Click(WidgetOf(planner.Option2(4)));
    ASSERT_TRUE(PumpUntil([&] { return planner.GridsReady == 1; }, 30)) << "no porkchop map";
    Step("porkchop-map", {}, ShownPictures("FrmPorkchop"));
    // The planner's text output is in the orbit form beside the planner, where it can be read.
    FrmEllipseForm& orbit = FrmEllipse();
    EXPECT_FALSE(view_.WindowOf(orbit)->geometry().marginsAdded(kFrame).intersects(
        view_.WindowOf(planner)->geometry().marginsAdded(kFrame)))
        << "the planner covers its log";
    EXPECT_NE(orbit.Text13.Text().find("MINI DV"), std::string::npos) << orbit.Text13.Text();
    DoubleClick(WidgetOf(orbit.Text13));
    EXPECT_TRUE(orbit.Text24.Visible());
    EXPECT_NE(orbit.Text24.Text().find("FOR the WholePorkchopWindow"), std::string::npos);
    Step("porkchop-full-log");
    DoubleClick(WidgetOf(orbit.Text24));
    EXPECT_FALSE(orbit.Text24.Visible());
    // On its way the pointer passes over "Plot", which turns the propagated preview of the pick off.
    Hover(WidgetOf(planner.Command4(4)));
    EXPECT_EQ(planner.Command4(4).Caption(), "NoPlot");
    QWidget* map = WidgetOf(planner.pic1(0));
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->isVisible());
    const QPointF at(map->width() / 2.0, map->height() / 2.0);
    QMouseEvent down(QEvent::MouseButtonPress, at, map->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(map, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, at, map->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(map, &up);
    Settle();
    EXPECT_GT(PickArrivalDate, PickDepartureDate) << "the pick took no dates";
    // The picked transfer evaluated, its speeds told under the maps.
    EXPECT_NE(planner.lblDat.Caption().find("DV total = "), std::string::npos) << planner.lblDat.Caption();
    Step("porkchop-pick", {}, ShownPictures("FrmPorkchop"));
}

TEST_F(WorkflowViewTest, AnAnalystsSessionFitsTheScreenAndShowsEveryText) { AnalystsSession(); }

TEST_F(WorkflowViewTest, ASecondSessionInOneProcessGoesAsTheFirst) {
    AnalystsSession();
    if (HasFailure()) return;
    TearDown();
    SetUp();
    SCOPED_TRACE("second session");
    AnalystsSession();
}

}  // namespace
