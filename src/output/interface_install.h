// Installing a compiled interface: burned into the editor's executable, or
// written beside it as the separate interface and settings files.
//
// The executable carries its own configuration area, found by its
// signature; burning in updates that copy's settings and stamps and appends
// the interface after the executable's own bytes, replacing any interface
// appended before.
#pragma once

#include <cstdint>
#include <span>
#include <string>

struct OutputImage;

struct InstallState {
  // The editor's executable as resolved by the burn-in attempt; empty when
  // none was made (-s), and the name as given is used instead.
  std::string editor_path;
};
extern InstallState install;
void reset_install();

constexpr const char* INTERFACE_FILE_NAME = "qpeui.dat";
constexpr const char* SETTINGS_FILE_NAME = "qpecfg.dat";

// The run's last step in interface mode (after finish_output has filled the
// area's header); true when the interface was installed one way or another.
bool install_interface(const OutputImage& image);

// The length of the interface: 329 plus its segments, or 0 when it has no
// key tables, no publics and no code.
std::int32_t interface_length(const OutputImage& image);

// Burns into the executable; false (with warnings, the reporting being
// lenient) when that could not be done. The executable is replaced only by
// a complete new file.
bool burn_into_editor(std::int32_t interface_length, const OutputImage& image);

// Resolves the editor's name (trying the alternative names when none was
// given), records it in install.editor_path, announces it and opens it.
int open_editor_file(char mode);

// Finds the configuration area in an executable's bytes: its offset, or -1
// when the first signature is missing or the area does not lie wholly in
// the file.
std::int64_t find_config_area(std::span<const std::uint8_t> contents);

// The separate files: qpeui.dat (settings false) or qpecfg.dat, in the
// directory part of the editor's name.
bool write_separate_file(bool settings, const OutputImage& image);
// The interface (header, key tables, publics, code) into slot: the number of
// bytes written, 0 on failure.
std::int32_t write_interface(int slot, const OutputImage& image);
// The whole configuration area with file kind 1; false on failure.
bool write_settings(int slot);
