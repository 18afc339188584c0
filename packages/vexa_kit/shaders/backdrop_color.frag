#version 440
// A 4 × 5 colour matrix over straight (not premultiplied) colour, the result clamped to 0–1 and
// premultiplied again: rows are red, green, blue and alpha; the fifth column is an offset on the
// 0–1 scale.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    mat4 colourMatrix;
    vec4 colourOffset;
};

layout(binding = 1) uniform sampler2D source;

void main()
{
    vec4 c = texture(source, qt_TexCoord0);
    vec4 straight = c.a > 0.0 ? vec4(c.rgb / c.a, c.a) : vec4(0.0);
    vec4 mixed = clamp(colourMatrix * straight + colourOffset, 0.0, 1.0);
    fragColor = vec4(mixed.rgb * mixed.a, mixed.a) * qt_Opacity;
}
