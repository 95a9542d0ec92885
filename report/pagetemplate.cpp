// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagetemplate.h"

#include "register/formfields.h"

#include <algorithm>
#include <utility>

namespace {

// Builds the declaration page as plain values that other code can compose and compare. Small
// helpers turn a name, a box and a few traits into a TemplateElement, and declaration() lists the
// results in drawing order, then flags the ones whose content differs from one declaration to the
// next. backSide() derives a second page from a front whose captions are already set, because its
// heading reads them. The filled flag is what sharesFixedPart() relies on to tell a declarant's
// own content from the common page. Lookups and caption changes go by element name, so names must
// stay unique within a page.
enum LabelFlag { Plain = 0, Bold = 1, AutoSize = 2, Centred = 4, AutoStretch = 8 };

// Reads the name up to its terminating null, so it needs a u"" literal or another null-terminated
// string.
TemplateElement element(ElementKind kind, const char16_t *name, LayoutBox box)
{
    TemplateElement e;
    e.kind = kind;
    e.name = QString::fromUtf16(name);
    e.box = box;
    return e;
}

// The flags arrive as an int because combining two LabelFlag values with | gives one: Bold |
// AutoSize is 3, which sets bold and autoSize and leaves the other two false.
TemplateElement label(const char16_t *name, LayoutBox box, double pointSize, int flags,
                      const char16_t *caption)
{
    TemplateElement e = element(ElementKind::Label, name, box);
    e.caption = QString::fromUtf16(caption);
    e.pointSize = pointSize;
    // Each test yields the flag's own bit, and any nonzero result becomes true: 3 & AutoSize is 2,
    // hence true, while 3 & Centred is 0.
    e.bold = flags & Bold;
    e.autoSize = flags & AutoSize;
    e.centred = flags & Centred;
    e.autoStretch = flags & AutoStretch;
    return e;
}

// A value label: 8 points, plain, its own name as the placeholder until the
// form fills it.
TemplateElement value(const char16_t *name, LayoutBox box)
{
    // Filled is not set here; declaration() does that from the field table, so a value label needs
    // an entry there under the same name.
    return label(name, box, 8, Plain, name);
}

// A footnote marker in 7 points, placed by the text it annotates.
TemplateElement marker(const char16_t *name, LayoutBox box, const char16_t *caption, const char16_t *anchor,
                       const char16_t *anchorText = u"", bool makesRoom = false)
{
    // The anchor is the name of another element and anchorText repeats words of its caption, so a
    // change to either there must be made here too. Box tops matter relative to the anchor:
    // QRLabel30 at 181 stands 5 units above QRLabel4 at 186. An empty anchorText goes with an
    // anchor that is a text box, as for QRLabel33.
    TemplateElement e = label(name, box, 7, AutoSize, caption);
    e.anchor = QString::fromUtf16(anchor);
    e.anchorText = QString::fromUtf16(anchorText);
    e.makesRoom = makesRoom;
    return e;
}

TemplateElement shape(const char16_t *name, LayoutBox box, ShapeKind kind, ShapePen pen, bool fill)
{
    TemplateElement e = element(ElementKind::Shape, name, box);
    e.shape = kind;
    e.pen = pen;
    e.whiteFill = fill;
    return e;
}

// Filled white, so in the element list it must come before whatever stands inside it: QRShape1
// precedes the labels and rules of its table.
TemplateElement rect(const char16_t *name, LayoutBox box)
{
    return shape(name, box, ShapeKind::Rectangle, ShapePen::SolidBlack, true);
}

TemplateElement hline(const char16_t *name, LayoutBox box)
{
    return shape(name, box, ShapeKind::HorizontalLine, ShapePen::SolidBlack, false);
}

TemplateElement vline(const char16_t *name, LayoutBox box)
{
    return shape(name, box, ShapeKind::VerticalLine, ShapePen::SolidBlack, false);
}

// The rules of the text area: silver (192, 192, 192), dotted, no fill.
TemplateElement dotted(const char16_t *name, LayoutBox box)
{
    return shape(name, box, ShapeKind::HorizontalLine, ShapePen::DottedSilver, false);
}

// At 96 units to the inch, 14 mm is about 52.9 units, slightly more than the 52.5 of the emblem's
// box, so clipping takes a sliver of about 0.2 units off each side.
TemplateElement picture(const char16_t *name, LayoutBox box)
{
    TemplateElement e = element(ElementKind::Picture, name, box);
    e.resource = QStringLiteral(":/report/emblem.pic");
    e.naturalSizeMm = QSizeF(14.0, 14.0);
    return e;
}

// The declaration text's box: the declaration's own.
TemplateElement richText(const char16_t *name, LayoutBox box)
{
    // Flagged here because the declaration text does not come from the form's field table, which
    // is where declaration() looks for the value labels.
    TemplateElement e = element(ElementKind::RichText, name, box);
    e.filled = true;
    return e;
}

// An exact, case-sensitive match against the table's page labels. If a label is renamed on one
// side alone, it stays unflagged, and two declarations with different values there no longer count
// as sharing their fixed part.
bool filledByTheForm(const QString &name)
{
    return std::any_of(FormFields::kFields.begin(), FormFields::kFields.end(),
                       [&name](const FormFields::Field &field) { return name == field.pageLabel; });
}

} // namespace

// Returns a fresh copy on each call, so filling one page leaves others untouched. Band boxes count
// from the band's corner and page labels from the sheet's corner, which is why QRLabel31 at 360
// cannot be compared directly with its anchor QRLabel8 at 327.
PageTemplate PageTemplate::declaration()
{
    PageTemplate t;
    t.band.name = QStringLiteral("QRSubDetail1");
    // About 190 mm: the 210 mm sheet less the default margins of 10 mm on either side.
    t.band.width = 718;
    t.band.height = 954;
    t.band.colour = Qt::white;

    // Boxes in layout units.
    t.bandElements = {
        rect(u"QRShape14", {16.25, 106.25, 685, 35}),
        label(u"QRLabel1", {259, 64, 201, 24}, 14, Bold | AutoSize, u"ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ"),
        picture(u"QRImage1", {332.5, 7.5, 52.5, 52.5}),
        label(u"QRLabel2", {294, 84, 131, 20}, 8, Bold | AutoSize, u"(άρθρο 8 Ν.1599/1986)"),
        label(u"QRLabel3", {42.5, 110, 632.5, 30}, 8, Centred,
              u"Η ακρίβεια των στοιχείων που υποβάλλονται με αυτή τη δήλωση μπορεί να ελεγχθεί με βάση το "
              u"αρχείο άλλων υπηρεσιών (άρθρο 8 παρ. 4 Ν.1599/1986)"),
        rect(u"QRShape1", {16, 176, 689, 329}),
        label(u"QRLabel4", {24, 186, 35, 17}, 8, AutoSize, u"ΠΡΟΣ :"),
        hline(u"QRShape2", {16, 203, 689, 17}),
        hline(u"QRShape3", {16, 238, 689, 17}),
        label(u"QRLabel5", {24, 221, 69, 17}, 8, AutoSize, u"Ο - Η Όνομα :"),
        vline(u"QRShape11", {112, 176, 9, 70}),
        label(u"QRLabel6", {24, 256, 143, 17}, 8, AutoSize, u"Όνομα και Επώνυμο Πατέρα :"),
        label(u"QRLabel7", {24, 291, 149, 17}, 8, AutoSize, u"Όνομα και Επώνυμο Μητέρας :"),
        label(u"QRLabel8", {24, 327, 113, 17}, 8, AutoSize, u"Ημερομηνία γέννησης :"),
        label(u"QRLabel9", {24, 361, 86, 17}, 8, AutoSize, u"Τόπος γέννησης :"),
        label(u"QRLabel10", {24, 397, 145, 17}, 8, AutoSize, u"Αριθμός Δελτίου Ταυτότητας :"),
        label(u"QRLabel11", {24, 432, 84, 17}, 8, AutoSize, u"Τόπος Κατοικίας :"),
        label(u"QRLabel12", {24, 474, 133, 17}, 8, AutoSize, u"Αρ. Τηλεομοιότυπου (fax) :"),
        label(u"QRLabel13", {360, 221, 52, 17}, 8, AutoSize, u"Επώνυμο :"),
        label(u"QRLabel14", {384, 397, 30, 17}, 8, AutoSize, u"Τηλ. :"),
        label(u"QRLabel15", {286, 432, 33, 17}, 8, AutoSize, u"Οδός :"),
        label(u"QRLabel16", {504, 432, 33, 17}, 8, AutoSize, u"Αριθ. :"),
        label(u"QRLabel17", {600, 432, 28, 17}, 8, AutoSize, u"Τ.Κ. :"),
        label(u"QRLabel18", {16, 524, 689, 28}, 8, Plain,
              u"Με ατομική μου ευθύνη και γνωρίζοντας τις κυρώσεις  , που προβλέπονται από τις διατάξεις της "
              u"παρ. 6 του άρθρου 22 του Ν. 1599/1986, δηλώνω ότι:"),
        richText(u"qrrichtext1", {16, 560, 689, 265}),
        label(u"QRLabel25", {530, 836, 64, 17}, 8, AutoSize, u"Ημερομηνία :"),
        label(u"QRLabel26", {616.25, 926.25, 68.75, 17.5}, 8, Centred, u"(Υπογραφή)"),
        label(u"QRLabel27", {608.75, 856.25, 82.5, 17.5}, 8, Centred, u"Ο Δηλών"),
        label(u"QRLabel28", {608.75, 836.25, 82.5, 17.5}, 8, Centred, u"Ο Δηλών"),
        hline(u"QRShape4", {16, 273, 689, 17}),
        hline(u"QRShape5", {16, 308, 689, 17}),
        hline(u"QRShape6", {16, 343, 689, 17}),
        hline(u"QRShape7", {16, 378, 689, 17}),
        hline(u"QRShape8", {16, 413, 689, 17}),
        hline(u"QRShape9", {16, 448, 689, 17}),
        label(u"QRLabel29", {368, 462, 89, 41}, 8, Plain, u"Δ/νση Ηλεκτρ. Ταχυδρομείου (Εmail):"),
        marker(u"QRLabel30", {59, 181, 12, 17}, u"(1)", u"QRLabel4", u"ΠΡΟΣ :"),
        marker(u"QRLabel32", {268, 518, 12, 17}, u"(3)", u"QRLabel18", u"κυρώσεις", true),
        marker(u"QRLabel33", {703, 808, 12, 17}, u"(4)", u"qrrichtext1"),
        dotted(u"QRShape13", {16, 581, 689, 9}),
        dotted(u"QRShape10", {16, 569, 689, 9}),
        dotted(u"QRShape16", {16, 607, 689, 9}),
        dotted(u"QRShape17", {16, 594, 689, 9}),
        dotted(u"QRShape18", {16, 646, 689, 9}),
        dotted(u"QRShape19", {16, 633, 689, 9}),
        dotted(u"QRShape21", {16, 620, 689, 9}),
        value(u"pros", {120, 181, 577, 28}),
        value(u"onoma", {120, 221, 225, 17}),
        vline(u"QRShape12", {349, 211, 9, 35}),
        vline(u"QRShape15", {413, 211, 9, 35}),
        value(u"eponymo", {424, 221, 273, 17}),
        value(u"pateras", {192, 256, 505, 17}),
        vline(u"QRShape34", {181, 246, 9, 175}),
        value(u"mitera", {192, 291, 505, 17}),
        value(u"imerominia", {192, 327, 505, 17}),
        value(u"toposgennisis", {192, 361, 505, 17}),
        value(u"adat1", {192, 397, 177, 17}),
        vline(u"QRShape35", {373, 387, 9, 35}),
        vline(u"QRShape36", {421, 387, 9, 35}),
        value(u"tilefono", {432, 397, 265, 17}),
        vline(u"QRShape37", {117, 422, 9, 34}),
        vline(u"QRShape38", {269, 422, 9, 34}),
        vline(u"QRShape39", {325, 422, 9, 34}),
        vline(u"QRShape40", {493, 422, 9, 34}),
        vline(u"QRShape41", {541, 422, 9, 34}),
        vline(u"QRShape42", {589, 422, 9, 34}),
        vline(u"QRShape43", {629, 422, 9, 34}),
        value(u"katoikia", {128, 432, 137, 17}),
        value(u"odos", {336, 432, 153, 17}),
        value(u"arithmos", {552, 432, 33, 17}),
        vline(u"QRShape44", {165, 457, 9, 47}),
        vline(u"QRShape45", {357, 457, 9, 47}),
        vline(u"QRShape46", {461, 457, 9, 47}),
        value(u"tk", {641, 432, 57, 17}),
        value(u"fax", {177, 474, 176, 17}),
        value(u"email", {473, 474, 224, 17}),
        dotted(u"QRShape20", {16, 659, 689, 9}),
        dotted(u"QRShape22", {16, 672, 689, 9}),
        dotted(u"QRShape23", {16, 685, 689, 9}),
        dotted(u"QRShape24", {16, 698, 689, 9}),
        dotted(u"QRShape25", {16, 711, 689, 9}),
        dotted(u"QRShape26", {16, 724, 689, 9}),
        dotted(u"QRShape27", {16, 737, 689, 9}),
        dotted(u"QRShape28", {16, 750, 689, 9}),
        dotted(u"QRShape29", {16, 763, 689, 9}),
        dotted(u"QRShape30", {16, 776, 689, 9}),
        dotted(u"QRShape31", {16, 789, 689, 9}),
        dotted(u"QRShape32", {16, 802, 689, 9}),
        dotted(u"QRShape33", {16, 815, 689, 9}),
    };

    // Footnotes and the birth-date marker, outside the band.
    t.pageLabels = {
        label(u"QRLabel19", {43.75, 998.75, 565, 13.75}, 8, Plain,
              u"(1) Αναγράφεται από τον ενδιαφερόμενο πολίτη η Αρχή ή η Υπηρεσία του δημόσιου τομέα, που "
              u"απευθύνεται η αίτηση."),
        label(u"QRLabel20", {43.75, 1013.75, 147.5, 25}, 8, AutoStretch, u"(2) Αναγράφεται ολογράφως. "),
        label(u"QRLabel21", {43.75, 1028.75, 705, 15}, 8, Plain,
              u"(3) \"Όποιος εν γνώσει του δηλώνει ψευδή γεγονότα ή αρνείται ή αποκρύπτει τα αληθινά με "
              u"έγγραφη υπεύθυνη δήλωση του "),
        label(u"QRLabel22", {43.75, 1065, 705, 15}, 8, Plain,
              u"(4) Σε περίπτωση ανεπάρκειας χώρου η δήλωση συνεχίζεται στην πίσω όψη της και υπογράφεται "
              u"από τον δηλούντα ή την δηλούσα. "),
        label(u"QRLabel23", {43.75, 1040, 705, 15}, 8, Plain,
              u"άρθρου 8 τιμωρείται με φυλάκιση τουλάχιστον τριών μηνών. Εάν ο υπαίτιος αυτών των πράξεων "
              u"σκόπευε να προσπορίσει στον "),
        label(u"QRLabel24", {43.75, 1051.25, 705, 15}, 8, Plain,
              u"εαυτόν του ή σε άλλον περιουσιακό όφελος βλάπτοντας τρίτον ή σκόπευε να βλάψει άλλον, "
              u"τιμωρείται με κάθειρξη μέχρι 10 ετών."),
        marker(u"QRLabel31", {171, 360, 12, 17}, u"(2)", u"QRLabel8", u"Ημερομηνία γέννησης :"),
    };
    // The || keeps the flag that richText() has already set. Page labels are not visited, as none
    // of them is a value label; one added there would need flagging as well.
    for (TemplateElement &e : t.bandElements)
        e.filled = e.filled || filledByTheForm(e.name);
    return t;
}

// Call it after the front is filled: on a fresh template the heading would show the placeholders
// "eponymo onoma". The page labels stay empty, so the footnotes are not repeated on the back.
PageTemplate PageTemplate::backSide() const
{
    PageTemplate t;
    t.page = page;
    t.band = band;
    // Both names go in through one arg() call, which replaces the two places in a single pass, so
    // a "%2" inside a surname is left as text. Trimming drops the space left at the end when the
    // first name is empty.
    const QString heading = QStringLiteral("ΥΠΕΥΘΥΝΗ ΔΗΛΩΣΗ (συνέχεια) — %1 %2")
                                .arg(caption(u"eponymo"), caption(u"onoma"))
                                .trimmed();
    // label() takes a null-terminated literal, so the composed heading is set afterwards. It
    // counts as filled because it names the declarant, and so may differ between back sides that
    // otherwise match.
    TemplateElement title = label(u"backHeading", {16, 24, 689, 34}, 10, Bold | Centred, u"");
    title.caption = heading;
    title.filled = true;
    t.bandElements.push_back(title);
    // The front's area begins 13.5 units above its first rule and ends 5.5
    // below its last, with 13 units between rules: so does this one.
    constexpr double top = 64;
    // The end of the front's text box, 560 + 265; change the two together.
    constexpr double bottom = 825;
    // Keeps the front's element name, so a lookup of qrrichtext1 finds the text box on either
    // side. Its height is 825 - 64 = 761 units.
    t.bandElements.push_back(richText(u"qrrichtext1", {16, top, 689, bottom - top}));
    int n = 0;
    // A rule runs 4.5 units down its 9-unit box. The first box starts at 73, putting its line at
    // 77.5, which is 13.5 below the top; the last starts at 814 with its line at 818.5, within the
    // limit of 819.5. That makes 58 rules.
    for (double ruleTop = top + 9; ruleTop + 4.5 <= bottom - 5.5; ruleTop += 13) {
        // Numbered from 1, so that each rule has a name of its own for find().
        const QString name = QStringLiteral("backRule%1").arg(++n);
        t.bandElements.push_back(dotted(u"", {16, ruleTop, 689, 9}));
        t.bandElements.back().name = name;
    }
    // The date and the signature as the front has them.
    for (const char16_t *name : {u"QRLabel25", u"QRLabel26", u"QRLabel27", u"QRLabel28"}) {
        // Looks in this front, not in t, so the pointer stays valid while t's list grows. A name
        // the front does not have is skipped silently.
        if (const TemplateElement *e = find(name))
            t.bandElements.push_back(*e);
    }
    return t;
}

// Both pages must hold the same elements in the same order, so a front never matches its own back
// side.
bool PageTemplate::sharesFixedPart(const PageTemplate &other) const
{
    const auto sameBesideCaption = [](const TemplateElement &a, const TemplateElement &b) {
        // If just one of the two is filled, the plain comparison fails on the flag itself; if
        // neither is, captions count too.
        if (!a.filled || !b.filled)
            return a == b;
        // Borrowing a's caption for a copy of b leaves every other field in the comparison, so a
        // filled label that has moved or changed size still makes the pages differ.
        TemplateElement captionAsA = b;
        captionAsA.caption = a.caption;
        return a == captionAsA;
    };
    // Passing both end iterators makes lists of unequal length compare as different instead of
    // reading past the shorter one.
    return page == other.page && band == other.band &&
        std::equal(bandElements.begin(), bandElements.end(), other.bandElements.begin(),
                   other.bandElements.end(), sameBesideCaption) &&
        std::equal(pageLabels.begin(), pageLabels.end(), other.pageLabels.begin(), other.pageLabels.end(),
                   sameBesideCaption);
}

namespace {

// Returns the first match, as a pointer into the vector: it holds only until elements are added or
// removed.
const TemplateElement *findIn(const std::vector<TemplateElement> &elements, QStringView name)
{
    const auto it = std::find_if(elements.begin(), elements.end(),
                                 [name](const TemplateElement &e) { return e.name == name; });
    return it == elements.end() ? nullptr : &*it;
}

} // namespace

// Band elements win over page labels of the same name; null when neither list has it.
const TemplateElement *PageTemplate::find(QStringView name) const
{
    if (const TemplateElement *e = findIn(bandElements, name))
        return e;
    return findIn(pageLabels, name);
}

// as_const selects the const overload, without which this would call itself endlessly. Casting the
// const away is allowed because this overload runs on a non-const page.
TemplateElement *PageTemplate::find(QStringView name)
{
    return const_cast<TemplateElement *>(std::as_const(*this).find(name));
}

// A shape, picture or text box of that name also gives false. The filled flag is left alone, so
// changing the caption of an unflagged label makes sharesFixedPart() fail against an unchanged
// page.
bool PageTemplate::setCaption(QStringView name, const QString &text)
{
    TemplateElement *e = find(name);
    if (!e || e->kind != ElementKind::Label)
        return false;
    e->caption = text;
    return true;
}

// An empty result may mean a blank label, an element of another kind or no such name; use find()
// to tell them apart.
QString PageTemplate::caption(QStringView name) const
{
    const TemplateElement *e = find(name);
    return e && e->kind == ElementKind::Label ? e->caption : QString();
}

// Lists elements of every kind, not labels alone; for a back side it ends with the band, which has
// no page labels after it.
QStringList PageTemplate::drawingOrder() const
{
    QStringList names;
    names.reserve(int(bandElements.size() + pageLabels.size()));
    for (const TemplateElement &e : bandElements)
        names << e.name;
    for (const TemplateElement &e : pageLabels)
        names << e.name;
    return names;
}
