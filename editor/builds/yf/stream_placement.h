#pragma once

// The YF line's Ethernet scan is the Cloud frames, each of which says where its points go
// (cloud_scan.h): the link keeps nothing between frames.
struct StreamPlacement {};
