// The answers of the installer's modal questions: what the engine's error
// dialog returns, and so what the dialog the viewer is handed must return.
// They are defined below the engine so that the screen's dialogs can act on
// them by name.
#pragma once

inline constexpr int answer_none = 0;     // code 0: nothing was shown
inline constexpr int answer_retry = 227;  // retry / go on
inline constexpr int answer_quit = 228;   // Esc
inline constexpr int answer_yes = 229;    // Y
inline constexpr int answer_no = 230;     // N
