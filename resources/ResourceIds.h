#pragma once
// Identifiers of the resources in Wingdock.rc, shared by the resource script and the code.
// The window pictures' are in WindowPictures.h.

#define IDI_WINGDOCK 1       // the program's icon (executable and every window)
#define IDC_WINGDOCK_HAND 2  // the hand cursor over click regions

// The dialog of installed add-ons and its controls.
#define IDD_INSTALLED_ADDONS 20
#define IDC_ADDON_LIST 1001
#define IDC_REMOVE 1002
#define IDC_NONE_FOUND 1003

// The dialog that asks which aircraft a livery paints.
#define IDD_CHOOSE_AIRCRAFT 21
#define IDC_AIRCRAFT_FILTER 1011
#define IDC_AIRCRAFT_LIST 1012
#define IDC_AIRCRAFT_PROMPT 1013

