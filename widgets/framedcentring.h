#pragma once

#include <QMargins>

class QWidget;

/// Centres window, together with its frame, on the screen it is on, kept within the room the
/// screen leaves for windows with its title bar first. Places the client area, since a move
/// would place the frame as Qt last knew it.
void centreFramedWindow(QWidget *window, const QMargins &frame);
