/*
 * Keeps the player's view settings in Qt's per-user store, in the View group under one
 * organisation name. Load starts from the struct's defaults and replaces each with what the store
 * holds; Save writes every field back.
 */
#include "ui/viewpreferences.h"

#include <QSettings>

namespace trinka {

namespace {

constexpr const char* Organisation = "Tavrin";
constexpr const char* Group = "View";

// A value of the wrong type reads as the default, so a hand-edited store cannot break the window.
bool ReadBool(const QSettings& store, const char* key, bool fallback) {
    const QVariant value = store.value(key);
    if (!value.isValid()) return fallback;
    // Values can come back as text, so the text is compared: " TRUE " trims and lowers to "true"
    // and reads true, while "yes" gives the fallback.
    const QString text = value.toString().trimmed().toLower();
    if (text == "true" || text == "1") return true;
    if (text == "false" || text == "0") return false;
    return fallback;
}

} // namespace

ViewPreferences ViewPreferences::Load() {
    QSettings store(QSettings::UserScope, Organisation);
    store.beginGroup(Group);
    ViewPreferences view;
    // A missing key gives an empty array, the design size.
    view.windowGeometry = store.value("WindowGeometry").toByteArray();
    view.fullScreen = ReadBool(store, "FullScreen", view.fullScreen);
    view.movesPanel = ReadBool(store, "MovesPanel", view.movesPanel);
    view.showHandValue = ReadBool(store, "ShowHandValue", view.showHandValue);
    view.sound = ReadBool(store, "Sound", view.sound);
    return view;
}

void ViewPreferences::Save() const {
    // QSettings writes the values out no later than when this store is destroyed at the end of the
    // call.
    QSettings store(QSettings::UserScope, Organisation);
    store.beginGroup(Group);
    store.setValue("WindowGeometry", windowGeometry);
    store.setValue("FullScreen", fullScreen);
    store.setValue("MovesPanel", movesPanel);
    store.setValue("ShowHandValue", showHandValue);
    store.setValue("Sound", sound);
}

} // namespace trinka
