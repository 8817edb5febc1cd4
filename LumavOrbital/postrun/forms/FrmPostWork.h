#pragma once
// The after-run view settings form, with its constellation half: view presets, the radii and zoom
// boxes, and the constellation presets, Walker pattern and large-constellation shells.
#include "platform/forms/Form.h"
#include "LumavOrbital/postrun/Constellation.h"
#include "shared/BoxNumbers.h"

class FrmPostWorkForm : public forms::Form {
public:
    FrmPostWorkForm();

    // View half.
    forms::TextBox Texte1{this, "Texte1"}, Texte2{this, "Texte2"}, Texte3{this, "Texte3"}, Texte4{this, "Texte4"};
    forms::TextBox Texte5{this, "Texte5"}, Texte6{this, "Texte6"}, Texte7{this, "Texte7"}, Texte8{this, "Texte8"};
    forms::TextBox Texte9{this, "Texte9"}, Texte10{this, "Texte10"}, Texte11{this, "Texte11"};
    forms::TextBox Texte18{this, "Texte18"}, Texte30{this, "Texte30"};
    forms::CheckBox Coche1{this, "Coche1"};  // "Dotted Axes"
    forms::Frame Cadre1{this, "Cadre1"}, Cadre2{this, "Cadre2"}, Cadre3{this, "Cadre3"}, Cadre4{this, "Cadre4"};
    forms::OptionButton Option1{this, "Option1"}, Option2{this, "Option2"}, Option3{this, "Option3"},
        Option4{this, "Option4"}, Option5{this, "Option5"}, Option6{this, "Option6"}, Option13{this, "Option13"},
        Option9{this, "Option9"}, Option7{this, "Option7"}, Option8{this, "Option8"};
    forms::CommandButton Commande1{this, "Commande1"}, Command1{this, "Command1"};
    forms::CheckBox Coche2{this, "Coche2"};  // "Go!"
    // The zoom boxes' labels, and those of the radii, scale and point boxes.
    forms::Label Etiquette6{this, "Etiquette6"}, Etiquette9{this, "Etiquette9"}, Etiquette10{this, "Etiquette10"},
        Etiquette11{this, "Etiquette11"};
    forms::Label ReferenceRadiusLabel{this, "ReferenceRadiusLabel"}, PlanetRadiusLabel{this, "PlanetRadiusLabel"},
        MaxRadiusLabel{this, "MaxRadiusLabel"}, MinRadiusLabel{this, "MinRadiusLabel"},
        RadialWidthLabel{this, "RadialWidthLabel"}, MaxDistanceLabel{this, "MaxDistanceLabel"},
        AmplificationLabel{this, "AmplificationLabel"}, PointStepLabel{this, "PointStepLabel"},
        PointsLabel{this, "PointsLabel"};
    // Constellation half.
    forms::TextBox Texte12{this, "Texte12"}, Texte13{this, "Texte13"}, Texte14{this, "Texte14"},
        Texte15{this, "Texte15"}, Texte16{this, "Texte16"}, Texte17{this, "Texte17"}, Texte19{this, "Texte19"},
        Texte20{this, "Texte20"}, Texte21{this, "Texte21"}, Texte22{this, "Texte22"}, Texte23{this, "Texte23"},
        Texte24{this, "Texte24"}, Texte25{this, "Texte25"}, Texte27{this, "Texte27"}, Texte28{this, "Texte28"},
        Texte29{this, "Texte29"}, Texte31{this, "Texte31"}, Texte32{this, "Texte32"};
    forms::ControlArray<forms::TextBox> Texte26{this, "Texte26", 0, 3};
    forms::ControlArray<forms::OptionButton> Option10{this, "Option10", 0, 10};
    forms::ControlArray<forms::Label> Etiquette12{this, "Etiquette12", 0, 14};
    forms::Label Etiquette14{this, "Etiquette14"};  // "AlphaGreenwich"
    forms::TextBox Text1{this, "Text1"}, Text2{this, "Text2"};
    forms::Label FontIncreaseLabel{this, "FontIncreaseLabel"};  // of Text1
    forms::CheckBox Check1{this, "Check1"};  // "Number's satellites"

    // Recolours the halves: the active half window-coloured, the other pink.
    void ColoriseFrame(double& flag);
    // The constellation the boxes describe, as the generator reads them.
    ConstellationParams BoxParams() const;
    // Shell n of a large constellation in the boxes, with the form shown beside the drawing.
    void ShowShell(const std::string& section, int n, const ConstellationParams& p);

    // Working values of the last preset click, kept as ordinary members so Unload keeps them.
    ConstellationParams working;
    int lastPreset = -1;

private:
    void LayOutConstellationFrame();
    // The boxes of the view with these radii (m): reference, largest, lowest, Z zoom, focus.
    void ShowViewSettings(double ref, double rmax, double rmin, double zoomZ, double focus);
    // "Earth" and "Moon" of the main focus.
    void FocusPreset(double radius);
    void ShowRadialWidth(const CaptionedBox& changed);
    void Validation();
    void ViewPreset(double ref, double rmax, double rmin, double focus, double shift, double step, double zoomZ,
                    const double* zoom, bool setTexte30, double mode);
    void Option10_Click(int index);
    void WriteConstellationBoxes(int index);
    // The shape boxes of a constellation (inclination to altitude step, the phasing box aside),
    // with the perigee and apogee altitudes given.
    void WriteShapeBoxes(const ConstellationParams& p, double altPer, double altApo);
};

FrmPostWorkForm& frmPostWork();

// The main window's Constellations entries: preset -1 (ask the user), 0..10 or 12 ("User").
void Constellations(double& preset);
