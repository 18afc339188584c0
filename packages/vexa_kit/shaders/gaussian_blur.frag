#version 440
// One pass of a separable Gaussian blur: (`deltaX`, `deltaY`) is one pixel along the pass's axis in
// texture coordinates, so two passes (across, then down) give the full blur at a fraction of the taps.
// The kernel stops at three sigma, where the weights no longer change a pixel; the fixed loop bound
// keeps the shader valid for GLSL ES 1.0, which has no loops of variable length.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float deltaX;
    float deltaY;
    float sigma;
};

layout(binding = 1) uniform sampler2D source;

const int maxReach = 32;

void main()
{
    vec4 sum = texture(source, qt_TexCoord0);
    if (sigma > 0.0) {
        int reach = int(ceil(3.0 * sigma));
        float total = 1.0;
        float twoSigmaSquared = 2.0 * sigma * sigma;
        for (int i = 1; i <= maxReach; ++i) {
            if (i > reach)
                break;
            float weight = exp(-float(i * i) / twoSigmaSquared);
            vec2 offset = float(i) * vec2(deltaX, deltaY);
            sum += weight * (texture(source, qt_TexCoord0 + offset) + texture(source, qt_TexCoord0 - offset));
            total += 2.0 * weight;
        }
        sum /= total;
    }
    fragColor = sum * qt_Opacity;
}
