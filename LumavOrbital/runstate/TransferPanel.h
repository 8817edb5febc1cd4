#pragma once
// The porkchop planner of the orbit form: what a picked transfer reads and sets.
#include <string>

class TransferPanel {
public:
    virtual ~TransferPanel() = default;

    // ---- the porkchop planner of the orbit form ----
    // "Update initial Orbit" (Check1): 0 nothing, 2 grayed (evaluate and show), 1 ticked (evaluate,
    // apply and preview). Setting it runs its click handler. Its tag names the kind of map picked:
    // "" go, "R" return, "AR" go-and-return.
    virtual int TransferPickMode() = 0;
    virtual void SetTransferPickMode(int value) = 0;
    virtual std::string TransferPickMapKind() = 0;
    // Captions, as shown, of the first selected option of the "From..." and "To..." groups ("" when
    // none is selected).
    virtual std::string PorkchopDepartureBody() = 0;
    virtual std::string PorkchopArrivalBody() = 0;
    // The focus body's name as typed.
    virtual std::string FocusBodyText() = 0;
    // The go-and-return options as typed: the two duration captions, the duration boxes (days), the
    // revolution boxes of the return and go legs, and the rendez-vous mode with its radius (m).
    struct GoReturnBoxes {
        std::string label0Caption, label1Caption, text14, text15, text16, text18;
        bool rendezvous = false;
        std::string rendezvousRadius;
    };
    virtual GoReturnBoxes GoReturnOptions() = 0;
    // The captions, hints and visibility the rendez-vous option switches.
    struct GoReturnLabels {
        std::string check4Caption, frame5Caption, check10Hint, label0Caption, text14Hint, label1Caption,
            text15Hint, text15;
        bool rendezvousBoxesVisible = false;
    };
    virtual GoReturnLabels GoReturnOptionLabels() = 0;
    virtual void SetGoReturnOptionLabels(const GoReturnLabels& labels) = 0;
    // The evaluated go leg and return leg.
    virtual void ShowGoLeg(const std::string& text) = 0;
    virtual void ShowReturnLeg(const std::string& text) = 0;
    virtual void SetReturnLegVisible(bool visible) = 0;
    // The hint of the first porkchop map.
    virtual void SetPorkchopMapHint(const std::string& text) = 0;
    // A picked transfer applied: the Julian day of time 0 (its change handler runs, its tag says the
    // date came from the transfer) and its calendar date.
    virtual void ShowTransferTimeZero(const std::string& julianDay, const std::string& day, const std::string& month,
                                      const std::string& year) = 0;
    // The view radii and Z zoom boxes (0..3).
    virtual std::string ViewRadiusText(int index) = 0;
    virtual void SetViewRadiusText(int index, const std::string& text) = 0;
    // Marks the fields that now belong to the chosen transfer.
    virtual void MarkTransferFields() = 0;
    // The chosen transfer's arrival body, which the orbit form's Validation hands on to the thrust-arc
    // settings as their perturbing body.
    virtual void SetTransferDestination(const std::string& body) = 0;
    // The preview's look-ahead: days from the departure body and fraction of extra trip.
    virtual std::string PreviewLookAhead() = 0;
    // "RV": the report box is shown after a preview.
    virtual bool ReportBoxWanted() = 0;
    // The preview's report: the RV box's text (shown when asked) and the look-ahead box shown.
    virtual void ShowPreviewReport(const std::string& text, bool showBox) = 0;
};
