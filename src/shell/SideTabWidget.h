#pragma once

#include <QTabWidget>

// Tabs down the left side with their captions written across, so that long
// captions in every language stay whole (rotated captions run out of height).
class SideTabWidget final : public QTabWidget
{
    Q_OBJECT
public:
    explicit SideTabWidget(QWidget* parent = nullptr);
};
