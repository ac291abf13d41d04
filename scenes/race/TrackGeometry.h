#pragma once
// The geometry of a closed track built from its control points: a smooth centre line sampled
// evenly by distance (a closed Catmull-Rom curve), the road edges, and points at a fixed spacing
// for waypoints. Pure geometry: scene builders turn it into meshes, colliders and objects.

#include "platform/math/Vector3.h"

#include <vector>

class TrackGeometry {
public:
    struct Sample {
        Vector3 position;  // on the centre line
        Vector3 forward;   // unit tangent in driving direction
        Vector3 right;     // unit, horizontal, to the right of forward
        float distance;    // metres from the first sample
    };

    // sampleSpacing: metres between centre-line samples (the smoothness of the meshes).
    TrackGeometry(const std::vector<Vector3>& controlPoints, float roadWidth, float sampleSpacing = 2.0f);

    float length() const { return m_length; }
    float roadWidth() const { return m_roadWidth; }
    // Evenly spaced samples around the loop; the last one is not repeated at the start.
    const std::vector<Sample>& samples() const { return m_samples; }

    // The point of the centre line at a distance along it (wrapping around the loop).
    Sample At(float distance) const;
    // Points along the centre line every `spacing` metres, starting at `startDistance`, for one
    // lap: the count is the lap length divided by the spacing, rounded.
    std::vector<Sample> EvenlySpaced(float spacing, float startDistance = 0.0f) const;
    // Smallest turning radius of the centre line, in metres: how tight the tightest corner is.
    float MinimumRadius() const;
    // Signed curvature (1/metres, positive turning right) around a distance, averaged over `window` metres.
    float CurvatureAt(float distance, float window = 10.0f) const;

private:
    std::vector<Sample> m_samples;
    float m_length = 0.0f;
    float m_roadWidth;
};
