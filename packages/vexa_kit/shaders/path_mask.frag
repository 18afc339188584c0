#version 440
// Multiplies the source by a mask's coverage: the mask is the outline filled in white with
// anti-aliased edges, so inside the outline the source is returned as it is and outside it is gone.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
};

layout(binding = 1) uniform sampler2D source;
layout(binding = 2) uniform sampler2D mask;

void main()
{
    fragColor = texture(source, qt_TexCoord0) * (texture(mask, qt_TexCoord0).a * qt_Opacity);
}
