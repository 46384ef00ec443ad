#pragma once
// The bodies of the renderer's programs, in the part of GLSL that 3.30 core and ES 3.00
// share: GlProgram puts the version and precision lines in front for the context's dialect.
// No `#version`, no precision qualifiers on declarations, no desktop-only built-ins.
namespace sc::shaders {

// What both mesh programs' vertex stages read (the vertex, the instance (see
// InstanceBuffer), the camera, the light and the fog) and what they both work out per
// vertex: the world position, the light's angle and the fog's share. Compiled in front
// of their bodies.
inline constexpr const char* kMeshInputs = R"(layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
layout(location = 6) in vec3 a_normal0;
layout(location = 7) in vec3 a_normal1;
layout(location = 8) in vec3 a_normal2;
layout(location = 9) in vec4 a_colour;
uniform mat4 u_viewProjection;
uniform vec3 u_toLight; // unit vector towards the light
uniform vec3 u_cameraPosition;
uniform vec3 u_cameraForward;
uniform int u_fogEnabled;
uniform vec2 u_fogRange; // start, end in metres
// The same position in every program built on these inputs: a layer drawn by one in a
// part of the screen and by another beside it keeps one depth across the seam.
invariant gl_Position;
vec4 worldPosition() { return mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0); }
float lightAngle() {
    return max(dot(normalize(mat3(a_normal0, a_normal1, a_normal2) * a_normal), u_toLight), 0.0);
}
// How much of the surface's own colour the fog leaves, unclamped (the fragment clamps).
float fogKeep(vec4 world) {
    float d = dot(world.xyz - u_cameraPosition, u_cameraForward);
    return u_fogEnabled == 1 ? (u_fogRange.y - d) / max(u_fogRange.y - u_fogRange.x, 1e-4) : 1.0;
}
)";

// Every mesh is drawn instanced: the model matrix, the normal matrix and the colour
// are per-instance attributes (see InstanceBuffer). The shadow-map matrices map world
// positions straight to map coordinates in [0, 1] (the maps are orthographic, so no
// divide is needed per fragment).
//
// The light's angle and the fog are worked out per vertex; only the shadow lookups are
// per fragment. The surfaces are flat faces (one normal per face) or finely divided
// round ones, so the angle interpolates to what a fragment would find. Fog goes by
// depth along the view, which is affine in the position, so it interpolates exactly
// across a triangle of any size (a wide ground plane included); only its clamp waits
// for the fragment. Each interpolated value costs every fragment under a software
// rasteriser, so the fragment stage reads two scalars and the map coordinates.
// Built a second time with SC_STATIC_SHADOWS_ONLY defined: a lookup costs every fragment
// it is written for (a software rasteriser runs both sides of a branch), so the parts of
// the ground no moving shadow can reach are drawn without the moving map's.
inline constexpr const char* kMeshVertex = R"(uniform mat4 u_staticShadow;
uniform mat4 u_movingShadow;
out float v_diffuse;
out float v_keep;
out vec3 v_static;
out vec3 v_moving;
flat out vec4 v_colour;
void main() {
    vec4 world = worldPosition();
    v_diffuse = lightAngle();
    v_keep = fogKeep(world);
    v_static = (u_staticShadow * world).xyz;
    v_moving = (u_movingShadow * world).xyz;
    v_colour = a_colour;
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kMeshFragment = R"(in float v_diffuse;
in float v_keep;
in vec3 v_static;
in vec3 v_moving;
flat in vec4 v_colour;
uniform vec3 u_ambient;
uniform vec3 u_lightColour;   // colour * intensity, zero when the light is off
uniform int u_shadows;        // 0 none, 1 the static map, 2 the static and the moving map
uniform sampler2DShadow u_staticMap;
uniform sampler2DShadow u_movingMap;
uniform vec2 u_depthBias;     // one texel's world size in each map's depth units
uniform vec3 u_fogColour;
out vec4 o_colour;

// One lookup; linear filtering with comparison makes it a 2x2 filtered tap. Outside
// the map nothing shadows.
float lit(sampler2DShadow map, vec3 p, float bias) {
    if (p.z > 1.0 || p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0) return 1.0;
    p.z -= bias;
    return texture(map, p);
}

void main() {
    float shadow = 1.0;
    if (u_shadows > 0 && v_diffuse > 0.0) {
        float slope = 3.0 - 2.0 * v_diffuse;
        shadow = lit(u_staticMap, v_static, u_depthBias.x * slope);
#ifndef SC_STATIC_SHADOWS_ONLY
        if (u_shadows > 1) shadow = min(shadow, lit(u_movingMap, v_moving, u_depthBias.y * slope));
#endif
    }
    vec3 colour = v_colour.rgb * (u_ambient + u_lightColour * (v_diffuse * shadow));
    o_colour = vec4(mix(u_fogColour, colour, clamp(v_keep, 0.0, 1.0)), v_colour.a);
}
)";

inline constexpr const char* kDepthVertex = R"(layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_model0;
layout(location = 3) in vec4 a_model1;
layout(location = 4) in vec4 a_model2;
layout(location = 5) in vec4 a_model3;
uniform mat4 u_lightViewProjection;
void main() {
    gl_Position = u_lightViewProjection * (mat4(a_model0, a_model1, a_model2, a_model3) * vec4(a_position, 1.0));
}
)";

inline constexpr const char* kDepthFragment = R"(void main() {}
)";

// The sky: a sphere around the camera on the far plane, drawn after the opaque meshes
// with a less-or-equal depth test, so only the pixels nothing covers are shaded.
inline constexpr const char* kSkyVertex = R"(layout(location = 0) in vec3 a_position;
uniform mat4 u_viewRotationProjection;
uniform vec3 u_zenith;
uniform vec3 u_horizon;
uniform vec3 u_ground;
uniform vec3 u_toSun;     // unit vector towards the light
uniform vec3 u_sunColour; // zero when the light is off
out vec3 v_colour;
out vec3 v_direction;
void main() {
    // The gradient is smooth enough to shade per vertex of the dome (its rings are
    // 11 degrees apart), which keeps the sky's pixels to one interpolated colour each.
    // So is the sun's wide haze; only its disc and near glow need the pixel shader.
    vec3 d = normalize(a_position);
    float h = d.y;
    v_colour = h >= 0.0 ? mix(u_horizon, u_zenith, pow(h, 0.6)) : mix(u_horizon, u_ground, min(-h * 4.0, 1.0));
    v_colour += u_sunColour * pow(max(dot(d, u_toSun), 0.0), 6.0) * 0.12 * step(-0.02, h);
    v_direction = a_position;
    // z = w puts the dome on the far plane whatever the near plane is.
    gl_Position = (u_viewRotationProjection * vec4(a_position, 1.0)).xyww;
}
)";

// The dome's own colour. Built a second time with SC_SKY_SUN defined: the sun alone,
// added over the dome's colour inside the screen box around the sun (see
// Renderer::drawSky), so the rest of the sky skips its per-pixel work.
inline constexpr const char* kSkyFragment = R"(in vec3 v_colour;
in vec3 v_direction;
uniform vec3 u_toSun;
uniform vec3 u_sunColour;
out vec4 o_colour;
void main() {
#ifdef SC_SKY_SUN
    // The sun where the light comes from, so it lines up with the shadows it casts: a
    // disc about 2 degrees across in a glow; pixels farther than ~8 degrees skip it.
    // Added to the dome's colour (alpha 0 leaves the target's alpha as it is); the
    // target clamps the sum as min(c, 1) would.
    vec3 c = vec3(0.0);
    float toward = dot(v_direction, u_toSun) * inversesqrt(dot(v_direction, v_direction));
    if (toward > 0.99) {
        float disc = smoothstep(0.99975, 0.99985, toward);
        float glow = pow(toward, 48.0) * 0.35;
        c = u_sunColour * (disc + glow) * step(-0.02, normalize(v_direction).y);
    }
    o_colour = vec4(c, 0.0);
#else
    o_colour = vec4(min(v_colour, vec3(1.0)), 1.0);
#endif
}
)";

// The scaled scene stretched over the window: one triangle covering the screen, its
// positions made from the vertex index (no buffers).
inline constexpr const char* kUpscaleVertex = R"(out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kUpscaleFragment = R"(in vec2 v_uv;
uniform sampler2D u_scene;
out vec4 o_colour;
void main() { o_colour = vec4(texture(u_scene, v_uv).rgb, 1.0); }
)";

inline constexpr const char* kUiVertex = R"(layout(location = 0) in vec3 a_position;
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

inline constexpr const char* kUiFragment = R"(in vec2 v_uv;
in vec4 v_colour;
uniform sampler2D u_texture;
out vec4 o_colour;
void main() { o_colour = texture(u_texture, v_uv) * v_colour; }
)";

// Canvas runs of flat colour (see UiBatch): the same vertices, no texture.
inline constexpr const char* kUiSolidVertex = R"(layout(location = 0) in vec3 a_position;
layout(location = 2) in vec4 a_colour;
uniform mat4 u_transform;
out vec4 v_colour;
void main() {
    v_colour = a_colour;
    gl_Position = u_transform * vec4(a_position, 1.0);
}
)";

inline constexpr const char* kUiSolidFragment = R"(in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = v_colour; }
)";

// The lowest quality's mesh program: no shadows, and the light and the fog worked out
// per vertex, so each pixel costs one interpolated colour. Fog by depth along the view
// (not distance) is affine in the position, so per-vertex fog interpolates exactly;
// only its clamp waits for the fragment.
inline constexpr const char* kMeshSimpleVertex = R"(uniform vec3 u_ambient;
uniform vec3 u_lightColour;
out vec4 v_colour;
out float v_keep;
void main() {
    vec4 world = worldPosition();
    v_colour = vec4(a_colour.rgb * (u_ambient + u_lightColour * lightAngle()), a_colour.a);
    v_keep = fogKeep(world);
    gl_Position = u_viewProjection * world;
}
)";

inline constexpr const char* kMeshSimpleFragment = R"(in vec4 v_colour;
in float v_keep;
uniform vec3 u_fogColour;
out vec4 o_colour;
void main() { o_colour = vec4(mix(u_fogColour, v_colour.rgb, clamp(v_keep, 0.0, 1.0)), v_colour.a); }
)";

} // namespace sc::shaders
