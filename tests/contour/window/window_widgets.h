#pragma once

// The contour window's pages, the buttons above them, the variant box and the text memos as a
// user meets them: found on the real window by their object names. A control that is missing
// (or named twice) fails the test with its name; the caller then gets a hidden stand-in, so the
// test goes on to its end instead of crashing.

#include "contour/window/contour_window_parts.h"

#include <QComboBox>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <type_traits>

namespace fenster_controls {

namespace widgets_detail {

template <class T>
T* Gesucht(const QWidget& fenster, const char* name)
{
    const QString n = QString::fromLatin1(name);
    const QList<T*> treffer = fenster.findChildren<T*>(n);
    if (treffer.size() == 1)
        return treffer.front();
    if (treffer.isEmpty())
        ADD_FAILURE() << "the contour window has no " << T::staticMetaObject.className() << " named \"" << name
                      << "\"";
    else
        ADD_FAILURE() << "the contour window has " << treffer.size() << " controls named \"" << name << "\"";
    auto* ersatz = new T(const_cast<QWidget*>(&fenster));
    ersatz->setObjectName(QStringLiteral("Ersatz fuer ") + n);
    ersatz->hide();
    if constexpr (std::is_same_v<T, QTabWidget>)
        ersatz->addTab(new QWidget, QString());
    return ersatz;
}

template <class E, std::size_t N>
const char* NameAus(const char* const (&namen)[N], E wert)
{
    const auto i = static_cast<std::size_t>(wert);
    return i < N ? namen[i] : "?";
}

} // namespace widgets_detail

// The object names, in the order of the enums.
inline const char* ObjektName(veltocam::contour::THauptBlatt blatt)
{
    using veltocam::contour::THauptBlatt;
    static const char* const namen[] = {"TabSheetDXF", "TabSheetKonv", "TabSheetCNC"};
    static_assert(std::size(namen) == static_cast<std::size_t>(THauptBlatt::CNC) + 1);
    return widgets_detail::NameAus(namen, blatt);
}
inline const char* ObjektName(veltocam::contour::TKonvSeite seite)
{
    using veltocam::contour::TKonvSeite;
    static const char* const namen[] = {"TabSheetVorg",      "TabSheetSelekt", "TabSheetObjekte", "TabSheetBeschr",
                                        "TabSheetTextBlock", "TabSheetWerkz",  "TabSheetBefehle"};
    static_assert(std::size(namen) == static_cast<std::size_t>(TKonvSeite::Konfig) + 1);
    return widgets_detail::NameAus(namen, seite);
}
inline const char* ObjektName(veltocam::contour::TVorKnopf knopf)
{
    using veltocam::contour::TVorKnopf;
    static const char* const namen[] = {"BitBtn9",           "BitBtn9Neu",  "BitBtn4",   "DruckAusg",
                                        "SuchenTextDialog",  "BildansichtOeffnen",     "VorschauSichern",
                                        "VorschauSichernAls", "AlsDXFSichern", "DXFnachNCP", "BitBtnVarianteSichern"};
    static_assert(std::size(namen) == static_cast<std::size_t>(TVorKnopf::VarianteSichern) + 1);
    return widgets_detail::NameAus(namen, knopf);
}
inline const char* ObjektName(veltocam::contour::TTextVorlage vorlage)
{
    using veltocam::contour::TTextVorlage;
    static const char* const namen[] = {"Memo1KopfAktuell",      "Memo1Kopf",   "Memo1Haupt",  "Memo1Fuss",
                                        "Memo1Werkz",            "Memo1Planfr", "Memo1Schriftfeld",
                                        "Memo1BeschriftungKopf", "Memo1BeschriftungFuss",      "MemoVorRX",
                                        "MemoVorRY",             "MemoVorG0",   "MemoNachG0"};
    static_assert(std::size(namen) == static_cast<std::size_t>(TTextVorlage::NachG0) + 1);
    return widgets_detail::NameAus(namen, vorlage);
}

// The main pages "&DXF", "&Konvertierung", "&CNC" (PageControlHaupt) and one of them.
inline QTabWidget* HauptTabsVon(const QWidget& f)
{
    return widgets_detail::Gesucht<QTabWidget>(f, "PageControlHaupt");
}
inline QWidget* BlattVon(const QWidget& f, veltocam::contour::THauptBlatt blatt)
{
    return widgets_detail::Gesucht<QWidget>(f, ObjektName(blatt));
}
// The pages of "Konvertierung" (PageControlKonv) and one of them.
inline QTabWidget* KonvTabsVon(const QWidget& f)
{
    return widgets_detail::Gesucht<QTabWidget>(f, "PageControlKonv");
}
inline QWidget* KonvBlattVon(const QWidget& f, veltocam::contour::TKonvSeite seite)
{
    return widgets_detail::Gesucht<QWidget>(f, ObjektName(seite));
}
// A button of the row above the pages (PanelVor) and the variant box at its end.
inline QPushButton* KnopfVon(const QWidget& f, veltocam::contour::TVorKnopf knopf)
{
    return widgets_detail::Gesucht<QPushButton>(f, ObjektName(knopf));
}
inline QComboBox* VariantenBoxVon(const QWidget& f)
{
    return widgets_detail::Gesucht<QComboBox>(f, "ComboBoxVariante");
}
// The memos of the "Masterlayout" page (PageControlTextblock) and one of them.
inline QTabWidget* VorlagenTabsVon(const QWidget& f)
{
    return widgets_detail::Gesucht<QTabWidget>(f, "PageControlTextblock");
}
inline QPlainTextEdit* VorlagenMemoVon(const QWidget& f, veltocam::contour::TTextVorlage vorlage)
{
    return widgets_detail::Gesucht<QPlainTextEdit>(f, ObjektName(vorlage));
}
// The text of the loaded drawing (Memo1DXF) and the NC program (Memo1NCP).
inline QPlainTextEdit* DXFMemoVon(const QWidget& f)
{
    return widgets_detail::Gesucht<QPlainTextEdit>(f, "Memo1DXF");
}
inline QPlainTextEdit* NCMemoVon(const QWidget& f)
{
    return widgets_detail::Gesucht<QPlainTextEdit>(f, "Memo1NCP");
}

} // namespace fenster_controls
