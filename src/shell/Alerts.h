#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>

struct AppContext;

// The title that the alert window shows for an alert kind: 1 "Information",
// 2 "Caution Alert", 3 "Error Alert", any other value "Unknowm Error".
QString AlertTitle(int kind);

// The one alert window; returns when the user has closed it.
void ShowAlert(AppContext& app, const QString& message, int kind);

// The platform's confirmation dialog; true only for Yes.
bool AskYesNo(AppContext& app, const QString& message);

// The guard in front of commands that cannot be undone: true without asking on a page
// with no objects, else the platform's warning dialog; true only for Yes.
bool DoNonReversibleOperation(AppContext& app, const QString& message);

// The busy panel ("Computing", "Loading", "Closing", "Starting New Page").
void ShowComputingPanel(AppContext& app, const QString& text, bool show);

// Where the busy panel sits in a window of the given size: centred horizontally, 150
// above the centre.
constexpr QSizeF kComputingPanelSize{161, 33};
QPointF ComputingPanelPosition(const QSizeF& windowSize);

// The main window's caption for a page name ("" = no page).
QString WindowCaption(const QString& pageName);

// The product caption.
inline const char* const kProductCaption = "Kolvane Pro";
