#version 440
// Multiplies the source by a rounded-rectangle mask with a radius per corner, anti-aliased over one
// device pixel by the signed distance to the outline. Inside the outline the source is returned as
// it is, so a clip whose corners the content never reaches changes no pixel.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    // The box in logical pixels, and one device pixel in logical pixels.
    vec2 boxSize;
    float pixel;
    // Top-left, top-right, bottom-right, bottom-left.
    vec4 radii;
};

layout(binding = 1) uniform sampler2D source;

float roundedBoxDistance(vec2 p, vec2 half_, vec4 r)
{
    float radius = p.x < 0.0 ? (p.y < 0.0 ? r.x : r.w) : (p.y < 0.0 ? r.y : r.z);
    vec2 q = abs(p) - half_ + vec2(radius);
    return min(max(q.x, q.y), 0.0) + length(max(q, vec2(0.0))) - radius;
}

void main()
{
    vec2 half_ = 0.5 * boxSize;
    float d = roundedBoxDistance(qt_TexCoord0 * boxSize - half_, half_, radii);
    float coverage = clamp(0.5 - d / pixel, 0.0, 1.0);
    fragColor = texture(source, qt_TexCoord0) * (coverage * qt_Opacity);
}
