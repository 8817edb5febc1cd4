// The help box and the fuller tips of the manoeuvre form's thrust-arc panel.
#include "LumavOrbital/settings/FrmPulses.h"
#include "LumavOrbital/runstate/ProgramGlobals.h"
#include "shared/TextRoutines.h"

// Closes the help box: it hides Text11 and Check9, then resets the colour and Tag of the four
// labels that open help. Clearing the "busy" Tag lets the next hover reopen their help.
void FrmPulsesForm::Text11_MouseMovex() {
    Text11.SetVisible(false);
    Check9.SetVisible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Etiquette15, &Label1, &Check14, &Check15}) {
        c->SetForeColor(0);
        c->SetTag("");
    }
}

// The "busy" Tag stops repeated mouse moves over the same label from redrawing its open help.
// Moving over another label first closes the current help, so at most one label is busy at a time.
void FrmPulsesForm::OpenHelp(forms::Control& label, const std::string& text, const std::string& tip) {
    if (label.Tag() == "busy") return;
    Text11_MouseMovex();
    label.SetTag("busy");
    label.SetForeColor(0x000000FF);
    Text11.SetVisible(true);
    Text11.ZOrder(0);
    Text11.SetText(text);
    Check9.SetVisible(true);
    // Pending events are processed after the box is shown and filled, and before Check9 is raised
    // above it.
    forms::DoEvents();
    Check9.ZOrder(0);
    // An empty tip keeps the label's current tip. Check14 and Check15 pass an empty tip.
    if (!tip.empty()) label.SetToolTipText(tip);
}

// Wires the hover and click handlers, then sets the design tips. Several handlers later overwrite
// those tips, so a control's tip depends on which controls the mouse has passed over.
void FrmPulsesForm::InstallHelpHandlers() {
    // Each lambda captures nl by value, so the handlers do not depend on this local after the
    // function returns.
    const std::string nl = NewLineStr;
    // Each of these four labels opens the shared help box with its caption followed by its
    // explanation.
    Etiquette15.MouseMove = [this, nl](int, int, double, double) {
        OpenHelp(Etiquette15,
                 Etiquette15.Caption() + nl +
                     " The thrust arcs can be performed at perigee or at apogee or with a list of Thrust Events "
                     "TimeStart TimeEnd etc. In that case the tool count the thust arcs and update the form "
                     "accordingly." + nl + "Else, thrust arcs can be repeated; one shall give the half angle of the arc. " +
                     "One shall give it in degree of true anomaly. " + nl +
                     "Or one may prefer to use the very useful eccentric anomaly.",
                 "Thrust arcs are centered on PeriAstre of ApoAstre");
    };
    Label1.MouseMove = [this, nl](int, int, double, double) {
        OpenHelp(Label1,
                 Label1.Caption() + ". Some Explaination:" + nl + " We forsee 1 or 2 thrust arcs per orbit" +
                     " Those are Simple or Double arcs" + nl +
                     "The logic start with the orbits Simple arcs, then the orbits with Double arcs and finally the "
                     "Simple up to the total number of arcs" + nl +
                     " In any case, the thruster set n°1 is used for the Simple arc, the n°2 followed by n°1 for the "
                     "Double arc,... " + nl +
                     "If the checkbox Alterne is set, then successively the n°1 is used followed by the n°2 at each "
                     "orbit",
                 " Number of orbits where thrust arc are performed on the base of Simple arcs or Double arcs");
    };
    Check14.MouseMove = [this, nl](int, int, double, double) {
        OpenHelp(Check14,
                 Check14.Caption() + ". Some Explaination:" + nl +
                     " This option selects a process for reaching a Lagrange point of the Earth-Moon system. The "
                     "focus must be the Earth and the Moon one of the selected perturbing bodies. Unlike the usual "
                     "halo-orbit process, which aims at an orbit around the point, it aims at the point itself." +
                     nl +
                     " Also the User shall start with an orbit having apogee near or well higher than Moon orbit. The "
                     "process adjust the Time_0 of the Moon in order to place the Moon in a suited starting position "
                     "for having the User orbit cossing (exactly including perturbation effects) the selected "
                     "Lagrange point L2 by default. " + nl +
                     "Once a good Time_0 is found by the process, a delta V (with infinite Isp) is added to the "
                     "spacecraft velocity  at Lagrange point for staying at that Lagrange point (L2 by default).",
                 "");
    };
    Check15.MouseMove = [this, nl](int, int, double, double) {
        OpenHelp(Check15,
                 Check15.Caption() + ". Some Explaination:" + nl + " The Lagrange option act for reaching EML2." +
                     nl + " Here one can select L1 instead of L2." + nl +
                     "Once a good Time_0 is found by the process, a delta V (with infinite Isp) is added to the "
                     "spacecraft velocity  at L1 for staying at the Lagrange point ",
                 "");
    };
    // Moving over the help box itself closes it.
    Text11.MouseMove = [this](int, int, double, double) { Text11_MouseMovex(); };
    // Setting non-empty text raises the box and Check9 again. Empty text leaves them as they are.
    Text11.Change = [this] {
        if (Text11.Text().empty()) return;
        Text11.ZOrder(0);
        Check9.ZOrder(0);
        Check9.SetVisible(true);
    };
    // The first hover replaces the design tip, which carries the Na1 note, with this shorter text.
    Etiquette14.MouseMove = [this](int, int, double, double) {
        Etiquette14.SetToolTipText(
            " Enter here the number orbits for which one thrust arc is performed per orbit.");
    };
    // Text1 takes whatever tip Etiquette14 holds at that moment: the design tip with the Na1 note
    // before any hover over Etiquette14, the short text after one.
    Text1.MouseMove = [this](int, int, double, double) { Text1.SetToolTipText(Etiquette14.ToolTipText()); };
    Label3.MouseMove = [this](int, int, double, double) {
        Label3.SetToolTipText(" Enter here the number of orbits where two thrust arcs are performed. ");
    };
    // Text3 copies Label3's tip on a mouse press, not on a move.
    Text3.MouseDown = [this](int, int, double, double) { Text3.SetToolTipText(Label3.ToolTipText()); };
    Text6.MouseMove = [this](int, int, double, double) {
        Text6.SetToolTipText(
            " Put here if the value of the half thrust arc. Half angle of thrust (deg) OR Half time of thrust pulse");
    };
    Coche1.MouseMove = [this](int, int, double, double) {
        Coche1.SetToolTipText(
            "See user manual: a value of 90° of Eccentric anomaly is useful for peforming arc around a half "
            "ellipse");
    };
    Coche4.MouseMove = [this](int, int, double, double) {
        Coche4.SetToolTipText(
            "For the first thrust arc with thruster set n°1, second thrust arc with n°2, third with n°1, etc..");
    };
    Etiquette16.MouseMove = [this](int, int, double, double) {
        Etiquette16.SetToolTipText(" Put here the apside at which the thrust arc start");
    };
    // Hovering over Etiquette4 changes Text4's tip, not its own, and replaces the tip that Text4
    // receives below.
    Etiquette4.MouseMove = [this](int, int, double, double) {
        Text4.SetToolTipText(
            " One can put a value between 0 and 1 to start the thrust arcs before apogee, between 1 and 2 to start "
            "after apogee ...");
    };

    // Design tips.
    Text1.SetToolTipText(
        "Put here  the number of ORBITS having one thrust arc, to begin with the thruster set n°1");
    // This builds on Text1's tip, so Text1's tip must be set first.
    Etiquette14.SetToolTipText(Text1.ToolTipText() + " This number is called Na1 in the user's manual.");
    Text3.SetToolTipText(
        "Put here the number of ORBITS having two arcs per orbit, to begin with the thruster set n°2 then in "
        "opposition with thruster set n°1. ");
    // This likewise needs Text3's tip to be set first.
    Label3.SetToolTipText(Text3.ToolTipText() + " This number is called Nd in the user's manual.");
    Text6.SetToolTipText("Half angle of thrust (deg) OR Half time of thrust pulse");
    // These five option buttons share one tip.
    for (forms::OptionButton* o : {&Coche5, &Check16, &Coche6, &Coche1, &Coche9})
        o->SetToolTipText("The thrusters set n°1 will be used at perigee");
    Coche4.SetToolTipText("Check here to use alternatively the thruster set n°1 then n°2 then n°1, etc....");
    Check5.SetToolTipText(
        "Check here to let the natural shift of the apside line occurs (due to J2 effect). Else the line of "
        "apside is kept fix wrt an inertial frame.");
    Etiquette16.SetToolTipText(
        "Indiquez içi l'apside où doit commencer la séquence de tirs. Voir aussi à ce sujet la case n°Apside.");
    Text4.SetToolTipText(
        "Change here if a shift is needed between perigee and apogee. Else check the button PeriAstre or "
        "ApoAstre.");
    Text17.SetToolTipText(
        "time log of thrust start and thrust end in seconds of time: two thrust arcs  :  1000 1200 86400 86800 etc "
        "(separator spaces) BUT  NO MORE THAN 64 characters, else use file ");
    Text18.SetToolTipText("from the string log and transformed in minutes");
    // One text is shared by the two labels next to the first-set information.
    const char* firstSet =
        "The first thruster set follows from Simples and Doubles: when Simples is above 0 the arcs always start "
        "with set N°1, otherwise with set N°2";
    Label14.SetToolTipText(firstSet);
    Label15.SetToolTipText(firstSet);
    Check17.SetToolTipText("Thrust function of Sun distance");
    Text24.SetToolTipText("Exponent of SolarCells power  Power=(R/Rsun)^-Exponent");
    Option3.SetToolTipText("The thrusters set n°1 will be used at apogee");
    Option4.SetToolTipText("The thrusters set n°1 will be used at perigee");
    Option13.SetToolTipText("Special Sun Perigee Pointing automatic control for GEO Satcom");
}
