#pragma once

#include <cstdint>

namespace globefold {

// A picture of all directions: converts between its pixel positions and direction angles θ
// (longitude) and φ (latitude). The base class describes no map: both conversions fail.
class MapProjection {
  public:
    MapProjection(int width, int height) : width(width), height(height) {}
    virtual ~MapProjection() = default;

    // From pixel position (x, y) to the direction seen there; false when (x, y) is off the map.
    virtual bool to_angles(double x, double y, double& theta, double& phi) const;
    // From a direction to its pixel position; false when the map cannot place it.
    virtual bool to_pixel(double theta, double phi, double& x, double& y) const;

    int width;
    int height;
};

// Longitude −π to π across the width, latitude −π/2 (row 0) to π/2 down the height.
class LatLongMap : public MapProjection {
  public:
    using MapProjection::MapProjection;
    bool to_angles(double x, double y, double& theta, double& phi) const override;
    // Brings θ into [−π, π) by whole turns and carries a latitude beyond a pole across it.
    // Expects angles within a few turns of the map, such as atan2 gives.
    bool to_pixel(double theta, double phi, double& x, double& y) const override;
};

// The view of a mirror ball seen straight on, filling the picture; outside its disc is off the
// map. Only the conversion to angles exists.
class SphericalMap : public MapProjection {
  public:
    using MapProjection::MapProjection;
    bool to_angles(double x, double y, double& theta, double& phi) const override;
};

// The spherical map's side, in pixels.
inline constexpr int spherical_size = 512;

// Fills out (spherical_size × spherical_size RGB) with the mirror-ball view of the
// latitude-longitude picture in (width × height RGB): white outside the ball, inside the input
// pixel below and to the left of the mapped position, black where that falls outside the input.
void latlong_to_spherical(const std::uint8_t* in, int width, int height, std::uint8_t* out);

}  // namespace globefold
