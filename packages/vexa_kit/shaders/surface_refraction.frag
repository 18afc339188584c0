#version 440
// Bends a glass surface's filtered backdrop at its rounded edge. Across the bezel band the glass is a
// quarter-circle bevel: a ray leaving it is bent by Snell's law, so the band shows the backdrop
// from further inside; each colour channel has its own index (dispersion). The lens magnifies the
// middle, and the body shade darkens the whole surface. Outside the surface the backdrop is passed
// through. Positions are in pixels of the captured backdrop; `rect` is where the surface lies in it.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec2 size;
    float bezel;
    float radius;
    float strength;
    float refractiveIndex;
    float dispersion;
    vec4 rect;
    float lens;
    float unused;
    float bodyShade;
};

layout(binding = 1) uniform sampler2D source;

float roundedBoxDistance(vec2 q, vec2 half_, float r)
{
    vec2 k = abs(q) - half_ + vec2(r);
    return min(max(k.x, k.y), 0.0) + length(max(k, vec2(0.0))) - r;
}

vec2 outwardNormal(vec2 q, vec2 half_, float r)
{
    vec2 k = abs(q) - half_ + vec2(r);
    vec2 s = vec2(q.x < 0.0 ? -1.0 : 1.0, q.y < 0.0 ? -1.0 : 1.0);
    if (k.x > 0.0 && k.y > 0.0)
        return normalize(k) * s;
    return k.x > k.y ? vec2(s.x, 0.0) : vec2(0.0, s.y);
}

vec2 refracted(vec2 p, vec2 centre, vec2 half_, float depth, vec2 normal, float index)
{
    vec2 at = p;
    if (bezel > 0.0 && depth < bezel) {
        float incidence = asin(clamp(1.0 - depth / bezel, 0.0, 1.0));
        float leaving = asin(clamp(sin(incidence) / index, -1.0, 1.0));
        at -= normal * (strength * bezel * tan(incidence - leaving));
    }
    float middle = clamp(1.0 - length((p - centre) / half_), 0.0, 1.0);
    return centre + (at - centre) * (1.0 - 0.5 * lens * middle);
}

void main()
{
    vec2 p = qt_TexCoord0 * size;
    vec2 half_ = 0.5 * rect.zw;
    vec2 centre = rect.xy + half_;
    vec2 q = p - centre;
    float r = min(radius, min(half_.x, half_.y));
    float d = roundedBoxDistance(q, half_, r);
    if (d > 0.0 || half_.x <= 0.0 || half_.y <= 0.0) {
        fragColor = texture(source, qt_TexCoord0) * qt_Opacity;
        return;
    }
    vec2 normal = outwardNormal(q, half_, r);
    vec2 red = refracted(p, centre, half_, -d, normal, refractiveIndex - 0.05 * dispersion);
    vec2 green = refracted(p, centre, half_, -d, normal, refractiveIndex);
    vec2 blue = refracted(p, centre, half_, -d, normal, refractiveIndex + 0.05 * dispersion);
    vec4 g = texture(source, green / size);
    vec4 c = vec4(texture(source, red / size).r, g.g, texture(source, blue / size).b, g.a);
    float shade = 1.0 - 0.25 * clamp(bodyShade, 0.0, 1.0);
    fragColor = vec4(c.rgb * shade, c.a) * qt_Opacity;
}
