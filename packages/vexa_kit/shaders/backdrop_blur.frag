#version 440
// The first pass of a backdrop blur, read straight from a capture that several passes share: the
// pass covers `sourceRect` of the capture (x, y, width, height in its texture coordinates), and
// (`deltaX`, `deltaY`) is one step along the pass's axis in the pass's own coordinates. Reads stop at
// `clampRect` (left, top, right, bottom): at the source's outer texel centres, so that the edge pixel
// repeats, or for a decal edge at the capture's own edge, as the capture holds the transparent margin
// past the source that the pass reads. A tap past a decal edge thus reads nothing, and a pair that
// the edge cuts reads the one tap inside, by the texture's filtering rather than a test per read,
// which a software GPU pays for on every tap. The same shader draws the second pass from the shared
// atlas of first passes: there `sourceRect` is the pass's slot, and `clampRect` (the slot's outer
// texel centres) keeps the taps and their filtering inside it, where the whole texture's edge would
// let the neighbours in.
//
// As in gaussian_blur.frag, the weights come by products rather than exponentials, and the PAIRED
// bake, for a pass whose pixels lie on the capture's texels, reads two neighbouring taps by one fetch
// between them. The BOXED bake is the first pass of a downscaled blur: each of its texels covers
// `footprint` of the capture, and a tap averages that box by four linear fetches at the centres of
// its quarters. Downscaled twice or four times that is the box's exact average (each fetch falls
// between texels and averages them); more, it averages a quarter of the texels, evenly spread, which
// a blur that wide no longer tells apart. Mipmaps would cost a software GPU a pass per level over the
// whole shared capture and a read of two levels in every pass over it. A loop over a box of any size
// costs it more still.
//
// A halved first pass up to sigma 8 instead takes every source column and computes every other one:
// its pixels' centres then fall between two source texels (`halfTexel` 0.5), so the taps lie half a
// texel off the centre on either side (a pair still falls on two neighbouring texels) and the
// centre itself weighs nothing.

layout(location = 0) in vec2 qt_TexCoord0;
layout(location = 0) out vec4 fragColor;

layout(std140, binding = 0) uniform buf {
    mat4 qt_Matrix;
    float qt_Opacity;
    float deltaX;
    float deltaY;
    float sigma;
    vec4 sourceRect;
    vec4 clampRect;
#ifdef BOXED
    vec2 footprint;
#endif
    float halfTexel;
};

layout(binding = 1) uniform sampler2D source;

const int maxReach = 32;

vec4 tapAt(vec2 p)
{
#ifndef BOXED
    return texture(source, clamp(p, clampRect.xy, clampRect.zw));
#else
    vec2 q = 0.25 * footprint;
    vec4 sum = texture(source, clamp(p - q, clampRect.xy, clampRect.zw))
               + texture(source, clamp(p + q, clampRect.xy, clampRect.zw))
               + texture(source, clamp(p + vec2(q.x, -q.y), clampRect.xy, clampRect.zw))
               + texture(source, clamp(p + vec2(-q.x, q.y), clampRect.xy, clampRect.zw));
    return 0.25 * sum;
#endif
}

// The weighted sum of the taps `i` and `i + 1` steps away (`step` one step in the capture's
// coordinates); paired, by one fetch between them.
vec4 pairOf(vec2 p, vec2 step, float i, float near, float far)
{
    vec2 first = p + i * step;
#ifndef PAIRED
    return near * tapAt(first) + far * tapAt(first + step);
#else
    return (near + far) * texture(source, clamp(first + far / (near + far) * step, clampRect.xy, clampRect.zw));
#endif
}

void main()
{
    float centre = 1.0 - 2.0 * halfTexel;
    vec4 sum = centre * tapAt(sourceRect.xy + qt_TexCoord0 * sourceRect.zw);
    if (sigma > 0.0) {
        int reach = int(ceil(3.0 * sigma));
        float total = centre;
        float a = exp(-0.5 / (sigma * sigma));
        // The nearest tap's weight a^(o²) and the step to the next one a^(2o + 1), o its offset (1,
        // or 0.5 between texels), without a power function.
        float weight = mix(a, sqrt(sqrt(a)), 2.0 * halfTexel);
        float ratio = mix(a * a * a, a * a, 2.0 * halfTexel);
        vec2 p = sourceRect.xy + qt_TexCoord0 * sourceRect.zw;
        vec2 step = vec2(deltaX, deltaY) * sourceRect.zw;
        for (int i = 1; i <= maxReach; i += 2) {
            if (i > reach)
                break;
            float near = weight;
            weight *= ratio;
            ratio *= a * a;
            float far = i < reach ? weight : 0.0;
            weight *= ratio;
            ratio *= a * a;
            sum += pairOf(p, step, float(i) - halfTexel, near, far) + pairOf(p, -step, float(i) - halfTexel, near, far);
            total += 2.0 * (near + far);
        }
        sum /= total;
    }
    fragColor = sum * qt_Opacity;
}
