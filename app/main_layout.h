#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <array>

#include "app/settings_file.h"

namespace ventaric {

/// Client area of the window at 96 dpi; only the width may grow.
inline constexpr int kClientWidth = 392;
inline constexpr int kClientHeight = 192;
/// What the frame adds to the client width in the outer width that the settings file keeps
/// (the outer minimum of 408 pixels is the client minimum of 392 plus this).
inline constexpr int kFrameWidth = 16;

/// The controls of the main window that its code works with, by role.
struct MainControls {
  std::array<QLineEdit*, kBoxCount> inputs{};  ///< the input boxes, indexed by Field
  std::array<QLineEdit*, 4> counts{};          ///< InvCnt, HaCnt, FaCnt, FfCnt
  QLineEdit* ARes = nullptr;
  QLineEdit* PRes = nullptr;
  /// ARes, PRes, InvCnt, HaCnt, FaCnt, FfCnt, ScorTxt, CntTxt: shown only with valid inputs.
  std::array<QWidget*, 8> results{};
  QLabel* Label7 = nullptr;
  QLabel* Label8 = nullptr;
  QComboBox* StylCombo = nullptr;
};

/// Creates every control of the main window on `form`, with its name, place, size, text,
/// focus control, tooltip and tab order. The controls belong to `form`.
MainControls BuildMainControls(QWidget* form);

/// Places the controls that follow the right edge for a client area `client_width` wide.
void PlaceAnchored(const MainControls& controls, int client_width);

}  // namespace ventaric
