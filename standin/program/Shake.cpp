#include "standin/program/Shake.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace StandIn {
namespace {

constexpr int kMoments = 64;
constexpr float kSensorNoise = 0.005f;

struct Offset {
    float x, y;
};

// Where the camera pointed at evenly spaced moments of the exposure, in pixels from its mean position.
std::vector<Offset> CameraPath() {
    std::vector<Offset> path;
    Offset mean{};
    for (int moment = 0; moment < kMoments; ++moment) {
        const float t = static_cast<float>(moment) / (kMoments - 1);
        path.push_back({14.0f * t + 3.0f * std::sin(5.0f * t), 8.0f * t * t + 2.0f * std::cos(5.0f * t)});
        mean = {mean.x + path.back().x / kMoments, mean.y + path.back().y / kMoments};
    }
    for (Offset& offset : path) {
        offset = {offset.x - mean.x, offset.y - mean.y};
    }
    return path;
}

float Interpolate(const Document& picture, float x, float y, int plane) {
    x = std::clamp(x, 0.0f, picture.width - 1.0f);
    y = std::clamp(y, 0.0f, picture.height - 1.0f);
    const int left = static_cast<int>(x), right = std::min(left + 1, picture.width - 1);
    const int top = static_cast<int>(y), bottom = std::min(top + 1, picture.height - 1);
    const auto along = [&](int row) {
        return std::lerp(picture.Sample(left, row, plane), picture.Sample(right, row, plane), x - left);
    };
    return std::lerp(along(top), along(bottom), y - top);
}

}  // namespace

Document Shake(const Document& sharp) {
    const std::vector<Offset> path = CameraPath();
    std::mt19937 random;
    std::normal_distribution<float> noise(0.0f, kSensorNoise);
    Document shaken = sharp;
    for (int y = 0; y < sharp.height; ++y) {
        for (int x = 0; x < sharp.width; ++x) {
            for (int plane = 0; plane < sharp.Colors(); ++plane) {
                float light = 0.0f;
                for (const Offset& offset : path) {
                    light += Interpolate(sharp, x - offset.x, y - offset.y, plane);
                }
                shaken.SetSample(x, y, plane, light / kMoments + noise(random));
            }
        }
    }
    return shaken;
}

}  // namespace StandIn
