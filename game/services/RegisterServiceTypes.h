#pragma once

/// Registers the ad, remote-settings and crash-report components for content.
void RegisterServiceTypes();
