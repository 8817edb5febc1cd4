/*
 * Builds the About window and its two hidden panels in code, and appends trace lines to its
 * Texte1. The constructor places every control in twips and wires the events. Load calls whatever
 * routine the deliverable installed, and cmdAbout unloads the window. Commande1 and Commande2
 * leave their answer in Commande1's Tag for the printing code to read. frmAbout gives the single
 * instance that each routine here works on.
 */
#include "shared/FrmAbout.h"

#include "shared/NumberFormat.h"

namespace {
// Null until a deliverable installs a routine; while it is null, the Load event does nothing and
// the design captions stay.
AboutLoadRoutine g_aboutLoad = nullptr;
}

FrmAboutForm& frmAbout() { return forms::FormInstance<FrmAboutForm>(); }

void InstallAboutLoadRoutine(AboutLoadRoutine routine) { g_aboutLoad = routine; }

FrmAboutForm::FrmAboutForm() : Form("frmAbout") {
    SetCaption("A propos LumavOrbital ");
    SetVisible(false);
    SetBackColor(0x00C0C0C0L);
    SetBorderStyle(1);
    // Larger than first designed: the English lines the program puts in at load take two or three
    // lines each at this desktop's fonts, and the window frame of this desktop takes its room too.
    Move(0, 0, 7695, 6900);
    SetBorderStyle(1);
    SetFont({"MS Sans Serif", 8.25, true, false, false});

    fraAbout.Move(240, 360, 7215, 5040);
    fraAbout.SetBackColor(0x00C0C0C0L);
    fraAbout.SetCaption("");
    // The positions of these labels and lines are taken inside fraAbout, so they move with it.
    for (forms::Control* c : std::initializer_list<forms::Control*>{&lblAbout, &Label1, &Label5, &Line1, &Label2, &Label7,
                                                                    &Label3, &Label6, &Line2, &Label4})
        c->SetContainer(&fraAbout);
    lblAbout.Move(120, 240, 6975, 372);
    lblAbout.SetAlignment(2);
    lblAbout.SetBackStyle(0);
    lblAbout.SetFont({"MS Sans Serif", 12, true, false, false});
    lblAbout.SetCaption(" LUMAV ");
    Label1.Move(120, 660, 6975, 480);
    Label1.SetAlignment(2);
    Label1.SetCaption("Logiciel de calcul de trajectoires spatiales");
    Label5.Move(120, 1140, 6975, 480);
    Label5.SetAlignment(2);
    Label5.SetFont({"MS Serif", 6.75, false, false, false});
    Label5.SetCaption("");
    Line1.SetPoints(2640, 1680, 4560, 1680);
    Label2.Move(120, 1800, 6975, 720);
    Label2.SetCaption("");
    Label7.Move(120, 2580, 6975, 720);
    Label7.SetFont({"MS Serif", 6.75, true, false, false});
    Label7.SetCaption("");
    Label3.Move(120, 3360, 6975, 960);
    Label3.SetFont({"MS Serif", 6.75, false, false, false});
    Label3.SetCaption("");
    Label6.Move(120, 4380, 6975, 255);
    Label6.SetAlignment(2);
    Label6.SetFont({"Arial", 7.5, false, false, false});
    Label6.SetForeColor(0x00800080L);
    Label6.SetCaption("");
    Line2.SetPoints(2640, 4350, 4560, 4350);
    Label4.Move(120, 4680, 6975, 255);
    Label4.SetAlignment(2);
    Label4.SetFont({"Arial", 7.5, false, false, false});
    Label4.SetForeColor(0x00800080L);
    Label4.SetCaption("");
    cmdAbout.Move(3120, 5580, 1452, 612);
    cmdAbout.SetCaption("OK");

    // Cadre2 and Cadre1 share the same place and size at the window's corner, and both start
    // hidden.
    Cadre2.Move(0, 0, 6255, 4815);
    Cadre2.SetBackColor(0x00FFFFC0L);
    Cadre2.SetCaption("Information");
    Cadre2.SetVisible(false);
    Frame1.SetContainer(&Cadre2);
    Frame1.Move(240, 360, 5772, 3660);
    Frame1.SetBackColor(forms::vbWhite);
    Frame1.SetCaption("Problème d'orientation de page");
    struct HintText { forms::TextBox* box; double left, top; const char* text; bool grey; };
    // The hint reads as one text down the frame; each box is tall enough for its lines.
    for (const HintText& h : {HintText{&Texte8, 2040, 960, "Dans la prochaine \r\nboite de dialogue \r\ncliquer sur \r\n", false},
                              HintText{&Texte7, 2160, 1860, "Propriétés\r\n", true},
                              HintText{&Texte6, 1560, 2250, "et Changer l'orientation\r\n", false},
                              HintText{&Texte9, 1920, 2640, "Portrait/Paysage\r\nPortrait/Landscape\r\n", true}}) {
        h.box->SetContainer(&Frame1);
        // A box's height is 120 plus 255 per line: Texte8, with three lines, gets 885; Texte9,
        // with two, gets 630; the others get 375.
        const double lines = h.box == &Texte8 ? 3 : h.box == &Texte9 ? 2 : 1;
        h.box->Move(h.left, h.top, 2175, 120 + 255 * lines);
        h.box->SetBorderStyle(0);
        h.box->SetAlignment(2);
        h.box->SetMultiLine(true);
        h.box->SetBackColor(h.grey ? 0x00C0C0C0L : forms::vbWhite);
        h.box->SetText(h.text);
    }
    Commande1.SetContainer(&Cadre2);
    Commande1.Move(2160, 4080, 1575, 615);
    Commande1.SetCaption("OK");
    Commande2.SetContainer(&Cadre2);
    Commande2.Move(3960, 4080, 1095, 375);
    Commande2.SetCaption("Annuler");
    struct Unused { forms::TextBox* box; double left, top; const char* text; };
    for (const Unused& u : {Unused{&Texte5, 2400, 840, "Texte5"}, Unused{&Texte4, 3960, 720, "Texte2"},
                            Unused{&Texte3, 2400, 3120, "Texte3"}}) {
        u.box->SetContainer(&Cadre2);
        u.box->Move(u.left, u.top, 1215, 285);
        u.box->SetText(u.text);
        u.box->SetVisible(false);
    }

    Cadre1.Move(0, 0, 6255, 4815);
    Cadre1.SetBackColor(forms::vbWindowBackground);
    Cadre1.SetCaption("Cadre1");
    Cadre1.SetVisible(false);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Texte1, &Texte2, &TxtVer, &CmdJourJulien})
        c->SetContainer(&Cadre1);
    Texte1.SetText("Texte1");
    // Texte1 takes the form's own font, the bold MS Sans Serif 8.25 set above, for the trace lines
    // it receives.
    Texte1.SetFont(Font());
    Texte1.Move(600, 480, 1215, 495);
    Texte2.SetText("Texte2");
    Texte2.Move(3960, 720, 1215, 495);
    TxtVer.SetText("Texte3");
    TxtVer.Move(960, 3360, 1215, 495);
    CmdJourJulien.Move(4800, 4200, 1215, 375);
    CmdJourJulien.SetCaption("Jours Juliens");

    Load = [this] {
        if (g_aboutLoad) g_aboutLoad(*this);
    };
    cmdAbout.Click = [this] { forms::Unload(*this); };
    // OK neither hides nor unloads the window; Annuler clears the Tag and hides it. A reader of
    // the Tag therefore sees "ok" only when OK was the last of the two clicked.
    Commande1.Click = [this] { Commande1.SetTag("ok"); };
    Commande2.Click = [this] {
        Commande1.SetTag("");
        Hide();
    };
}

void TraceAbout(const std::string& text, double value) {
    FrmAboutForm& f = frmAbout();
    f.SetVisible(true);
    // Each call grows Texte1 by one line, starting after the design text "Texte1", so traces pile
    // up for the life of the instance.
    f.Texte1.SetText(f.Texte1.Text() + "\r\n" + text + "   " + GeneralNumber(value));
}

void TraceAbout2(const std::string& text, double value1, double value2) {
    FrmAboutForm& f = frmAbout();
    // Unlike TraceAbout, this leaves visibility as it is, so the line is seen only once the window
    // is shown by other means.
    f.Texte1.SetText(f.Texte1.Text() + "\r\n" + text + "   " + GeneralNumber(value1) + "   " + GeneralNumber(value2));
}
