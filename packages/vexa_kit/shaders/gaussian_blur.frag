#version 440
// One pass of a separable Gaussian blur: (`deltaX`, `deltaY`) is one pixel along the pass's axis in
// texture coordinates, so two passes (across, then down) give the full blur at a fraction of the taps.
// The kernel stops at three sigma, where the weights no longer change a pixel; the fixed loop bound
// keeps the shader valid for GLSL ES 1.0, which has no loops of variable length.
//
// Baked a second time with PAIRED (gaussian_blur_paired.frag.qsb) for a pass whose pixels lie on the
// source's texels along its axis: there two neighbouring taps share one linear fetch placed between
// them by their weights, which the texture's filtering turns back into the two weighted pixels, half
// the fetches. (A uniform could not choose: a software GPU runs both sides of a branch.) The weights
// exp(-i² / 2σ²) = a^(i²) each come from the last by one product (a^(2i + 1)), so the loop computes no
// exponential.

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
        float a = exp(-0.5 / (sigma * sigma));
        float weight = a;
        float ratio = a * a * a;
        vec2 delta = vec2(deltaX, deltaY);
        for (int i = 1; i <= maxReach; i += 2) {
            if (i > reach)
                break;
            float near = weight;
            weight *= ratio;
            ratio *= a * a;
            float far = i < reach ? weight : 0.0;
            weight *= ratio;
            ratio *= a * a;
#ifdef PAIRED
            vec2 offset = (float(i) + far / (near + far)) * delta;
            sum += (near + far) * (texture(source, qt_TexCoord0 + offset) + texture(source, qt_TexCoord0 - offset));
#else
            vec2 offset = float(i) * delta;
            sum += near * (texture(source, qt_TexCoord0 + offset) + texture(source, qt_TexCoord0 - offset));
            sum += far * (texture(source, qt_TexCoord0 + offset + delta) + texture(source, qt_TexCoord0 - offset - delta));
#endif
            total += 2.0 * (near + far);
        }
        sum /= total;
    }
    fragColor = sum * qt_Opacity;
}
