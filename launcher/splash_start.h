#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QSplashScreen;

constexpr qint64 kMinimumSplashMs = 2000;

// Builds the window while the splash is shown and keeps the splash up until at least
// minimumMs have passed since just before the build (the build time counts); then closes
// the splash and shows the window. Events are processed only while waiting.
std::unique_ptr<QWidget> ShowWindowAfterSplash(
    QSplashScreen& splash, const std::function<std::unique_ptr<QWidget>()>& buildWindow,
    qint64 minimumMs = kMinimumSplashMs);
