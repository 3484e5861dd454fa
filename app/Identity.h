// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Who the window program is to the desktop: the application id (the name of its desktop entry,
// its icon and its metainfo, and Wayland's app id), its program name (X11's window class) and
// version, set on the application object.

namespace liner {

inline constexpr const char* kApplicationId = "jp.steelworks.LinerCalculator";
const char* Version();

// Application name, version, organisation and desktop file name; with an
// application object, also the window icon: the installed theme's, else the one built in. A
// missing icon theme leaves the built-in icon, or none, and says nothing.
void SetApplicationIdentity();

}  // namespace liner
