#version 440
// Draws one slot of a shared texture over the item (`sourceRect`: x, y, width, height in the
// texture's coordinates), its reads clamped to `clampRect` (left, top, right, bottom: the slot's
// outer texel centres) so that the neighbouring slots never bleed in: the second pass of a
// downscaled blur, shown at full size by one linear read. A blur shader with a sigma of 0 would
// give the same picture, but a software GPU runs every line of it for every pixel.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    vec4 sourceRect;
    vec4 clampRect;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    fragColor = texture(source, clamp(sourceRect.xy + qt_TexCoord0 * sourceRect.zw, clampRect.xy, clampRect.zw)) * qt_Opacity;
}
