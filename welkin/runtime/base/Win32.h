// The one place that includes windows.h. Win32 is called with "::" and in its wide form, so the macros that pick
// between the two forms are not needed, and those that would rewrite the framework's own names are removed.
#pragma once

#include <windows.h>

#undef AppendMenu
#undef CopyFile
#undef CreateDirectory
#undef CreateFile
#undef CreateFont
#undef CreateWindow
#undef CreateWindowEx
#undef DeleteFile
#undef DispatchMessage
#undef DrawState
#undef DrawText
#undef FindResource
#undef FindText
#undef FormatMessage
#undef GetCharWidth
#undef GetClassName
#undef GetCurrentTime
#undef GetDiskFreeSpace
#undef GetDriveType
#undef GetFileAttributes
#undef GetFreeSpace
#undef GetMessage
#undef GetObject
#undef GetTextMetrics
#undef GetWindowText
#undef InsertMenu
#undef InsertMenuItem
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef LoadImage
#undef LoadString
#undef MessageBox
#undef MoveFile
#undef PostMessage
#undef RegisterClass
#undef RemoveDirectory
#undef ReplaceText
#undef SendMessage
#undef SetPort
#undef SetWindowText
#undef Yield
