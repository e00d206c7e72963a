// What the main log records at the start of a scan: enough, with the input dump, to replay it.

#pragma once

namespace vesparol {

void LogModuleVersion();

// The host's settings, as raw lines for a program to read.
void LogScanSettings();

// The settings after the configuration has had its say, by name, and the configuration block.
void LogParameters();

}  // namespace vesparol
