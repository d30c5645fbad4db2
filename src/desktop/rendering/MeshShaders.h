/*
 * Places instanced meshes, shades them and gives premultiplied colour, or depth alone under
 * DEPTH_ONLY. The columns of placement hold the three rows of an affine matrix, so vectors
 * multiply it from the left. Normals go through that matrix's cofactors, which keeps them
 * perpendicular under uneven scaling, and the determinant's sign turns them the right way on
 * mirrored instances. Vertex passes its results to Fragment by name, so both declarations must
 * match. Under LIT, finish.w is the strength of highlight and rim; under OUTLINE it is a width,
 * where 3 moves a vertex 0.006 in a space two units high, or 0.3% of the height.
 */
#pragma once

namespace Desktop::MeshShaders {

/// One source for every kind of mesh, told apart by the defines LIT, LAMPS, TEXTURED, OUTLINE and DEPTH_ONLY. A
/// software rasteriser runs both sides of a branch, so what a batch does not need is compiled out instead.
constexpr std::string_view Vertex = R"glsl(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 vertexNormal;
layout(location = 2) in vec2 vertexUv;
layout(location = 3) in vec3 outlineNormal;
layout(location = 4) in mat3x4 placement;
layout(location = 7) in vec4 instanceColor;
layout(location = 8) in vec4 instanceOverlay;
layout(location = 9) in vec4 instanceFinish;

uniform mat4 viewProjection;
uniform mat4 sunViewProjection;
uniform float shadowTexel;
uniform float aspect;
uniform vec2 tiling;

#ifndef DEPTH_ONLY
flat out vec4 color;
flat out vec4 overlay;
flat out vec4 finish;
out vec3 world;
out vec3 normal;
out vec3 inShadowMap;
out vec2 uv;
#endif
invariant gl_Position;

vec3 ToWorldNormal(vec3 local) {
    vec3 x = placement[0].xyz, y = placement[1].xyz, z = placement[2].xyz;
    mat3 cofactors = mat3(cross(y, z), cross(z, x), cross(x, y));
    return normalize(local * cofactors) * (dot(x, cofactors[0]) < 0.0 ? -1.0 : 1.0);
}

void main() {
    vec3 placed = vec4(position, 1.0) * placement;
    gl_Position = viewProjection * vec4(placed, 1.0);
#ifndef DEPTH_ONLY
    color = instanceColor;
    overlay = instanceOverlay;
    finish = instanceFinish;
    world = placed;
    uv = vertexUv * tiling;
#endif
#ifdef LIT
    normal = ToWorldNormal(vertexNormal);
    // Looking the shadow up a little above the surface keeps the surface from shading itself.
    inShadowMap = (sunViewProjection * vec4(placed + normal * shadowTexel * 2.5, 1.0)).xyz * 0.5 + 0.5;
#endif
#ifdef OUTLINE
    // The width is in thousandths of the screen's height, whatever the distance.
    vec2 outwards = (viewProjection * vec4(ToWorldNormal(outlineNormal), 0.0)).xy * vec2(aspect, 1.0);
    gl_Position.xy += outwards / max(length(outwards), 1e-5) / vec2(aspect, 1.0) * finish.w * 0.002 * gl_Position.w;
#endif
}
)glsl";

constexpr std::string_view Fragment = R"glsl(
#ifdef DEPTH_ONLY
void main() {}
#else
flat in vec4 color;
flat in vec4 overlay;
flat in vec4 finish;
in vec3 world;
in vec3 normal;
in vec3 inShadowMap;
in vec2 uv;

uniform sampler2D image;
uniform bool solid;
uniform highp sampler2DShadow shadowMap;
uniform vec3 towardsSun;
uniform vec3 towardsEye;
uniform vec3 halfway;
uniform vec3 sunColor;
uniform vec3 ambientColor;
uniform float shadowStrength;
uniform vec4 lampPlaces[MOST_LAMPS];
uniform vec4 lampColors[MOST_LAMPS];
out vec4 result;

float Sunlight() {
    const float reach = 0.9 / float(SHADOW_MAP_SIZE);
    vec3 at = inShadowMap - vec3(0.0, 0.0, 0.0004);
    float open = texture(shadowMap, at + vec3(reach, 0.5 * reach, 0.0)) +
                 texture(shadowMap, at + vec3(-0.5 * reach, reach, 0.0)) +
                 texture(shadowMap, at + vec3(-reach, -0.5 * reach, 0.0)) +
                 texture(shadowMap, at + vec3(0.5 * reach, -reach, 0.0));
    vec3 fromCentre = abs(inShadowMap - 0.5);
    float covered = clamp((0.5 - max(fromCentre.x, max(fromCentre.y, fromCentre.z))) * 40.0, 0.0, 1.0);
    return 1.0 - (1.0 - open * 0.25) * shadowStrength * covered;
}

vec3 Shade(vec3 surface) {
    vec3 facing = normalize(normal);
    float sun = dot(facing, towardsSun);
    float sunlight = Sunlight();
    vec3 light = ambientColor * (0.86 + 0.14 * facing.y) + sunColor * max(sun, 0.0) * sunlight;
#ifdef LAMPS
    for (int lamp = 0; lamp < MOST_LAMPS; ++lamp) {
        vec3 toLamp = lampPlaces[lamp].xyz - world;
        float away = max(length(toLamp), 1e-4);
        float left = max(1.0 - away * lampPlaces[lamp].w, 0.0);
        light += lampColors[lamp].rgb * left * left * max(dot(facing, toLamp) / away * 0.7 + 0.3, 0.0);
    }
#endif
    float highlight = clamp(dot(facing, halfway) * 12.0 - 11.0, 0.0, 1.0);
    float rim = 1.0 - max(dot(facing, towardsEye), 0.0);
    return surface * light + finish.w * (highlight * highlight * highlight * sunlight + 0.5 * rim * rim * rim * surface);
}

void main() {
    vec4 surface = color;
#ifdef TEXTURED
    vec4 texel = texture(image, uv);
    // A solid surface cannot have holes, so there its own colour shows.
    surface *= solid ? vec4(texel.rgb + 1.0 - texel.a, 1.0) : vec4(texel.rgb / max(texel.a, 1e-4), texel.a);
#endif
#ifdef LIT
    surface.rgb = Shade(surface.rgb);
#endif
    result = vec4(mix(min(surface.rgb + finish.rgb, 1.0), overlay.rgb, overlay.a), 1.0) * surface.a;
}
#endif
)glsl";

}
