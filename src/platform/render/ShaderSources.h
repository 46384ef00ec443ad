#pragma once
// GLSL 3.30 core sources of the renderer's programs. Fog is evaluated per fragment:
// per-vertex fog smears across large triangles (a ground plane fogs as one piece).
namespace sc::shaders {

inline constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
uniform mat4 u_model;
uniform mat4 u_viewProjection;
uniform mat3 u_normalMatrix;
uniform mat4 u_lightViewProjection;
out vec3 v_world;
out vec3 v_normal;
out vec4 v_lightClip;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = u_normalMatrix * a_normal;
    v_lightClip = u_lightViewProjection * world;
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 v_world;
in vec3 v_normal;
in vec4 v_lightClip;
uniform vec4 u_colour;
uniform vec3 u_ambient;
uniform vec3 u_toLight;       // unit vector towards the light
uniform vec3 u_lightColour;   // colour * intensity, zero when the light is off
uniform int u_shadowMode;     // 0 none, 1 one filtered tap, 2 3x3 filtered taps
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;  // one texel in shadow-map coordinates
uniform float u_depthBias;    // one texel's world size in depth units
uniform vec3 u_cameraPosition;
uniform int u_fogEnabled;
uniform vec3 u_fogColour;
uniform vec2 u_fogRange;      // start, end in metres
out vec4 o_colour;

float lit(vec3 n) {
    if (u_shadowMode == 0) return 1.0;
    vec3 p = v_lightClip.xyz / v_lightClip.w * 0.5 + 0.5;
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    float slope = 1.0 - max(dot(n, u_toLight), 0.0);
    p.z -= u_depthBias * (1.0 + 2.0 * slope);
    if (u_shadowMode == 1) return texture(u_shadowMap, p);
    float sum = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            sum += texture(u_shadowMap, p + vec3(vec2(x, y) * u_shadowTexel, 0.0));
    return sum / 9.0;
}

void main() {
    vec3 n = normalize(v_normal);
    float diffuse = max(dot(n, u_toLight), 0.0);
    float shadow = diffuse > 0.0 ? lit(n) : 1.0;
    vec3 colour = u_colour.rgb * (u_ambient + u_lightColour * diffuse * shadow);
    if (u_fogEnabled == 1) {
        float d = length(v_world - u_cameraPosition);
        float keep = clamp((u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 1e-4), 0.0, 1.0);
        colour = mix(u_fogColour, colour, keep);
    }
    o_colour = vec4(colour, u_colour.a);
}
)";

inline constexpr const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_lightModelViewProjection;
void main() { gl_Position = u_lightModelViewProjection * vec4(a_position, 1.0); }
)";

inline constexpr const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// The sky: a sphere around the camera, drawn first without depth, coloured by the
// view direction's height.
inline constexpr const char* kSkyVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
uniform mat4 u_viewRotationProjection;
out vec3 v_direction;
void main() {
    v_direction = a_position;
    // z = w puts the dome on the far plane whatever the near plane is.
    gl_Position = (u_viewRotationProjection * vec4(a_position, 1.0)).xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 v_direction;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_toSun;     // unit vector towards the light
uniform vec3 u_sunColour; // zero when the light is off
out vec4 o_colour;
void main() {
    vec3 d = normalize(v_direction);
    float h = d.y;
    vec3 c = h >= 0.0 ? mix(u_horizon, u_zenith, pow(h, 0.6)) : mix(u_horizon, u_ground, min(-h * 4.0, 1.0));
    // The sun where the light comes from: a disc about 2 degrees across in a wide glow,
    // so it lines up with the shadows it casts.
    float toward = max(dot(d, u_toSun), 0.0);
    float disc = smoothstep(0.99975, 0.99985, toward);
    float glow = pow(toward, 48.0) * 0.35 + pow(toward, 6.0) * 0.12;
    c += u_sunColour * (disc + glow) * step(-0.02, h);
    o_colour = vec4(min(c, vec3(1.0)), 1.0);
}
)";

inline constexpr const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_transform;
out vec2 v_uv;
out vec4 v_colour;
void main() {
    v_uv = a_uv;
    v_colour = a_colour;
    gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(#version 330 core
in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv) * v_colour; }
)";

} // namespace sc::shaders
